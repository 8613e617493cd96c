/*
 * Brings a picture into the program, from a menu command, a drop or a given path. A photograph is
 * decoded, framed on the face, cropped in a dialog and saved as a bitmap, which then opens like an
 * ordinary image; other pictures and models go straight to the main window's commands. Those
 * commands get their file through an answer queued at the host beforehand. Cancelling or a
 * reported failure at any step ends the path there. Unsaved work is settled before a command runs,
 * since CommandWithoutAsking does not ask.
 */
#include "desktop/photo_to_face.h"

#include <cmath>
#include <optional>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include "desktop/action_guard.h"
#include "desktop/file_drop.h"
#include "desktop/file_names.h"
#include "desktop/main_window_commands.h"
#include "desktop/photo_crop_dialog.h"
#include "desktop/picture_files.h"
#include "desktop/qt_window_host.h"
#include "face/face_framing.h"
#include "io/file_dialogs.h"
#include "photo/face_bitmap.h"
#include "photo/photo_decoder.h"
#include "photo/photo_error.h"
#include "photo/photo_file.h"
#include "photo/picture_route.h"
#include "platform/file.h"
#include "ui/control_ids.h"

namespace {

constexpr char kCaption[] = "写真から顔画像を作る";
constexpr char kOpenTitle[] = "写真を開く";
constexpr char kSaveTitle[] = "顔画像を保存";
constexpr char kBitmapFilter[] = "BMP File (*.bmp)";
constexpr char kBitmapSuffix[] = "bmp";
constexpr char kFaceSuffix[] = "-face.bmp";
constexpr char kCannotRead[] = "この写真は読み込めません。\n%1";
constexpr char kCannotWrite[] = "顔画像を保存できません。\nファイル %1 に書き込めません（%2）。";
constexpr char kCannotOpenFile[] = "ファイルを開けません（%1）。";
constexpr char kEmptyFile[] = "ファイルが空です。";
constexpr char kUnknownFormat[] =
    "画像の形式が分かりません。JPEG、PNG、BMP などの写真を選んでください。";
constexpr char kDamaged[] = "ファイルが壊れているか、途中で切れています。";
constexpr char kNoPixels[] = "画像の大きさが０ピクセルです。";
constexpr char kTooLarge[] = "画像が大きすぎます。";
constexpr char kTooLargeSized[] = "画像が大きすぎます（%1 × %2 ピクセル）。";
// The crop dialog decodes at most this many pixels: a phone's photograph
// whole, a larger one reduced where its format allows.
constexpr double kWorkingPixels = 16'000'000;

QString ReasonFor(const PhotoError& error) {
    switch (error.Problem()) {
        case PhotoProblem::EmptyFile: return QString::fromUtf8(kEmptyFile);
        case PhotoProblem::UnknownFormat: return QString::fromUtf8(kUnknownFormat);
        case PhotoProblem::Damaged: return QString::fromUtf8(kDamaged);
        case PhotoProblem::NoPixels: return QString::fromUtf8(kNoPixels);
        case PhotoProblem::TooLarge: {
            const PixelSize size = error.Declared();
            // A width of 0 means that no size is known, so the text goes without one.
            if (size.width == 0) return QString::fromUtf8(kTooLarge);
            return QString::fromUtf8(kTooLargeSized).arg(size.width).arg(size.height);
        }
    }
    // Every case above returns, so this line serves only a value outside those listed.
    return QString::fromUtf8(kDamaged);
}

void Tell(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kCaption), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

// The hourglass while a photograph decodes.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    // Override cursors form a stack, so each one set needs exactly one restore. The destructor
    // does it also when decoding throws, and copying is barred because a copy would restore twice.
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

Photo DecodeForDialog(const QString& path) {
    // Gone before LoadPhoto catches an exception, so the message box shows with the normal cursor.
    const WaitCursor wait;
    const PhotoDecoder decoder(ReadPhotoFile(ToPath(path)));
    const PixelSize size = decoder.Size();
    // The cast comes before the multiplication, which is thus done in double: 50000 × 50000 would
    // not fit a 32-bit int.
    const double pixels = static_cast<double>(size.width) * size.height;
    // The scale applies to each side, hence the square root. 8000 × 8000 is 64,000,000 pixels, a
    // quarter of them are wanted, so the scale is 0.5 and gives 4000 × 4000. For 4000 × 3000 the
    // root is about 1.15, and the minimum keeps it at 1: nothing is enlarged.
    return decoder.Decode(std::min(1.0, std::sqrt(kWorkingPixels / pixels)));
}

FaceFraming FrameWithWaitCursor(const Photo& photo) {
    const WaitCursor wait;
    return FrameFace(photo);
}

// The photograph decoded for the crop dialog; nothing after telling why not.
std::optional<Photo> LoadPhoto(const QString& path, QWidget* parent) {
    // Only these two kinds of error are told here; others pass on to the caller.
    try {
        return DecodeForDialog(path);
    } catch (const FileError& error) {
        const QString reason =
            QString::fromUtf8(kCannotOpenFile).arg(QString::fromLocal8Bit(error.Reason().c_str()));
        Tell(parent, QString::fromUtf8(kCannotRead).arg(reason));
    } catch (const PhotoError& error) {
        Tell(parent, QString::fromUtf8(kCannotRead).arg(ReasonFor(error)));
    }
    return std::nullopt;
}

// /x/IMG_1.jpg gives /x/IMG_1-face.bmp.
QString DefaultFacePath(const QString& photoPath) {
    const QFileInfo photo(photoPath);
    // completeBaseName drops just the last suffix: a.b.jpg gives a.b-face.bmp.
    return photo.absolutePath() + QLatin1Char('/') + photo.completeBaseName() +
           QString::fromUtf8(kFaceSuffix);
}

QString AskFacePath(const QString& photoPath, QWidget* parent) {
    QFileDialog dialog(parent, QString::fromUtf8(kSaveTitle), QString(),
                       QString::fromUtf8(kBitmapFilter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added to a name typed without a suffix: me becomes me.bmp.
    dialog.setDefaultSuffix(QString::fromUtf8(kBitmapSuffix));
    // The path is absolute, so the dialog also starts in the photograph's folder.
    dialog.selectFile(DefaultFacePath(photoPath));
    // An empty string tells the caller that no file was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

// The caller has asked about unsaved work already.
void OpenAsOpenImage(const QString& path, QtWindowHost& host, MainWindowCommands& mainWindow) {
    // Queued before the command runs, because the command asks the host for a file and is to find
    // this path instead of opening a dialog.
    host.QueueFileDialogAnswer(ToPath(path));
    mainWindow.CommandWithoutAsking(ids::kOpenImage);
}

void ChooseAndMake(QtWindowHost& host, MainWindowCommands& mainWindow, QWidget* parent) {
    QFileDialog dialog(parent, QString::fromUtf8(kOpenTitle), QString(), PictureDialogFilter());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    MakeFaceFromPhoto(dialog.selectedFiles().constFirst(), host, mainWindow, parent);
}

void OpenOnItsRoute(const QString& path, QtWindowHost& host, MainWindowCommands& mainWindow) {
    const PictureRoute route = RouteFor(ToPath(path));
    // A photograph leaves before the question below: MakeFaceFromPhoto has its own, put only once
    // the photograph has been read.
    if (route == PictureRoute::MakeFace) {
        MakeFaceFromPhoto(path, host, mainWindow, &mainWindow.Widget());
        return;
    }
    if (!mainWindow.MayLetWorkGo()) return;
    if (route == PictureRoute::OpenModel) {
        host.QueueFileDialogAnswer(ToPath(path));
        mainWindow.CommandWithoutAsking(ids::kOpenModel);
    } else {
        OpenAsOpenImage(path, host, mainWindow);
    }
}

void ChooseImageOrPhoto(QtWindowHost& host, MainWindowCommands& mainWindow) {
    // Asked before the choice of a file, as the file may turn out to be an image that opens at
    // once. MakeFaceFromPhoto is therefore told below, by its last argument, not to ask again.
    if (!mainWindow.MayLetWorkGo()) return;
    const std::optional<QString> path =
        host.ChooseFile(BitmapDialog(false), {QString::fromUtf8(kPhotoFilter)});
    if (!path) return;
    // Every route but MakeFace opens as an image here, since that is the command the user chose;
    // OpenOnItsRoute is the one that opens models.
    if (RouteByContents(ToPath(*path)) == PictureRoute::MakeFace)
        MakeFaceFromPhoto(*path, host, mainWindow, &mainWindow.Widget(), true);
    else
        OpenAsOpenImage(*path, host, mainWindow);
}

}  // namespace

void OpenImageOrPhoto(QtWindowHost& host, MainWindowCommands& mainWindow) {
    RunGuarded(&mainWindow.Widget(), [&] { ChooseImageOrPhoto(host, mainWindow); });
}

// The parent is where the dialogs and messages go, and need not be the main window.
void ChoosePhotoAndMakeFace(QtWindowHost& host, MainWindowCommands& mainWindow, QWidget* parent) {
    RunGuarded(parent, [&] { ChooseAndMake(host, mainWindow, parent); });
}

void MakeFaceFromPhoto(const QString& photoPath, QtWindowHost& host, MainWindowCommands& mainWindow,
                       QWidget* parent, bool workSettled) {
    // Read the photograph; a refusal ends here.
    std::optional<Photo> photo = LoadPhoto(photoPath, parent);
    // LoadPhoto has told the reason already, and the user has not yet been asked about unsaved
    // work for a photograph that cannot be used.
    if (!photo) return;
    // The face will replace the relief: unsaved work is settled first.
    if (!workSettled && !mainWindow.MayLetWorkGo()) return;

    // Choose the crop, starting from the frame fitted to the face.
    const FaceFraming framing = FrameWithWaitCursor(*photo);
    // The framing has to be done by now: the photograph moves into the dialog, and *photo must not
    // be read afterwards.
    PhotoCropDialog crop(std::move(*photo), framing, parent);
    if (crop.exec() != QDialog::Accepted) return;

    // Save the face bitmap.
    const QString facePath = AskFacePath(photoPath, parent);
    // Cancelled: nothing has been written and the open relief is untouched.
    if (facePath.isEmpty()) return;
    try {
        // The dialog is closed but still exists in this scope, so its face can be read here.
        WriteFaceBitmap(ToPath(facePath), crop.Face());
    } catch (const FileError& error) {
        // Both values go into one arg call, so a file name that itself contains %2 is not taken
        // for a place to fill.
        Tell(parent,
             QString::fromUtf8(kCannotWrite)
                 .arg(FromPath(error.Path()), QString::fromLocal8Bit(error.Reason().c_str())));
        // Leaves before the open command, so a failed save does not replace the current relief.
        return;
    }

    // Open it as "画像を開く(&O)" does.
    OpenAsOpenImage(facePath, host, mainWindow);
}

void OpenPicture(const QString& path, QtWindowHost& host, MainWindowCommands& mainWindow) {
    RunGuarded(&mainWindow.Widget(), [&] { OpenOnItsRoute(path, host, mainWindow); });
}

void AcceptPictureDrops(QtWindowHost& host, MainWindowCommands& mainWindow, QWidget& target) {
    // The handler keeps references to the host and the main window, so both must live as long as
    // the target takes drops.
    AcceptFileDrops(
        target, [&host, &mainWindow](const QString& path) { OpenPicture(path, host, mainWindow); });
}

void AcceptPictureDrops(QtWindowHost& host, MainWindowCommands& mainWindow) {
    AcceptPictureDrops(host, mainWindow, mainWindow.Widget());
}
