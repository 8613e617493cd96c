/*
 * Chooses where a dialog opens beside the relief window and keeps that place in the settings.
 * Opening tries the stored place first and computes one if it no longer suits; remembering stores
 * or clears it under the same key. Both put the question to MayReuseDialogPlace with the present
 * screens and relief window. Rectangles are in screen coordinates, and those of windows include
 * their frames.
 */
#include "desktop/dialog_place.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "desktop/pixel_view.h"
#include "desktop/program_settings.h"
#include "desktop/window_frame.h"
#include "desktop/window_placement.h"

namespace {

constexpr int kGap = 8;

QList<QRect> AvailableAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    return areas;
}

QRect GlobalRect(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The pictures a window shows (the main window's four views) on the screen;
// nothing for a window without them.
QRect PicturesOf(const QWidget* window) {
    if (window == nullptr || !window->isVisible()) return {};
    QRect pictures;
    // The union starts from an empty rectangle, which adds nothing, so the result just encloses
    // the views.
    for (const PixelView* view : window->findChildren<const PixelView*>())
        pictures |= GlobalRect(*view);
    return pictures;
}

}  // namespace

void PlaceDialogBesideRelief(QDialog& dialog, const QWidget& reliefWindow,
                             const QWidget* mainWindow, const char* settingsKey) {
    const QRect relief = reliefWindow.isVisible() ? reliefWindow.frameGeometry() : QRect();
    // The dialog's size leaves out title bar and borders, so they are added wherever it is
    // compared with window frames.
    const QSize extra = FrameExtra(dialog);
    // A key that was never stored gives an invalid rectangle, which leads on to the computed
    // place.
    const QRect remembered = ProgramSettings().value(QString::fromUtf8(settingsKey)).toRect();
    if (remembered.isValid()) {
        // Only the stored corner is reused. The size is the dialog's present one, so a dialog that
        // has grown since is tested as large as it is now.
        const QRect frame(remembered.topLeft(), dialog.size() + extra);
        if (MayReuseDialogPlace(frame, relief, AvailableAreas())) {
            dialog.move(frame.topLeft());
            return;
        }
    }
    // A hidden relief window says little about the screen in use, so the main window then decides,
    // if there is one.
    const QWidget& anchor =
        reliefWindow.isVisible() || mainWindow == nullptr ? reliefWindow : *mainWindow;
    const QScreen* screen = anchor.screen();
    // With no screen known the dialog is not moved.
    if (screen == nullptr) return;
    // A hidden or absent window enters the placement as an empty rectangle.
    const QRect main =
        mainWindow != nullptr && mainWindow->isVisible() ? mainWindow->frameGeometry() : QRect();
    const QRect frame =
        PlaceDialog(screen->availableGeometry(), {relief, main, PicturesOf(mainWindow)},
                    dialog.size() + extra, kGap);
    dialog.move(frame.topLeft());
}

void RememberDialogPlace(const QDialog& dialog, const QWidget& reliefWindow,
                         const char* settingsKey) {
    QSettings settings = ProgramSettings();
    const QRect frame = dialog.frameGeometry();
    const QRect relief = reliefWindow.isVisible() ? reliefWindow.frameGeometry() : QRect();
    // An unsuitable place also erases the one stored earlier, so the next opening computes a fresh
    // one.
    if (MayReuseDialogPlace(frame, relief, AvailableAreas()))
        settings.setValue(QString::fromUtf8(settingsKey), frame);
    else
        settings.remove(QString::fromUtf8(settingsKey));
}
