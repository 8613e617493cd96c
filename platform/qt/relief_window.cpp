/*
 * Puts a view of the relief in a window of its own, with menus and a show/hide key. Menu items act
 * on view_, and the subscription made in the constructor runs ShowChange to bring the title, the
 * follow mark and the picture in line with it. Closing only hides the window, so the subscription
 * lasts until destruction. The window's place is saved on each hide and on destruction, and
 * ShowBeside restores it.
 */
#include "platform/qt/relief_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>

#include <QShortcut>
#include "platform/qt/program_settings.h"
#include "ui/zelk_dlg.h"
#include "platform/qt/window_placement.h"

#include "platform/qt/face_shape_action.h"
#include "platform/qt/solid_view_widget.h"
#include "platform/qt/zelk_window.h"

namespace {

constexpr char kPlaceKey[] = "solidWindow/geometry";
constexpr int kStartWidth = 520;
constexpr int kStartHeight = 600;
constexpr int kGapToMainWindow = 8;

constexpr char kFileMenu[] = "ファイル(&F)";
constexpr char kCloseItem[] = "閉じる(&C)";
constexpr char kEditMenu[] = "編集(&E)";
constexpr char kViewMenu[] = "表示(&V)";
constexpr char kFollowItem[] = "本体の向きに合わせる(&F)";
constexpr char kFrontItem[] = "正面に戻す(&R)";

struct ColourItem {
    ColourMode mode;
    const char* text;
};
constexpr ColourItem kColourItems[] = {
    {ColourMode::Photo, "写真の色(&P)"},
    {ColourMode::Clay, "粘土(&L)"},
    {ColourMode::Depth, "奥行きの色(&D)"},
};

}  // namespace

ReliefWindow::ReliefWindow(CZelkDlg& logic, QWidget* mainWindow)
    : QMainWindow(mainWindow, Qt::Window), view_(logic) {
    // Shown beside the main window without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    menuBar()->setNativeMenuBar(false);
    viewWidget_ = new SolidViewWidget(view_, this);
    setCentralWidget(viewWidget_);
    // Comes before AddTo and ShowChange, which use the editMenu_ and followAction_ created here.
    BuildMenus();
    // 顔の形を付ける(&A)... at the end of the Edit menu; the main window's
    // views are shown again after every change it makes.
    auto* faceShape = new FaceShapeAction(logic, this, [mainWindow] {
        // A main window of another type makes the cast null, and nothing is refreshed.
        if (auto* main = qobject_cast<ZelkWindow*>(mainWindow)) main->RefreshViews();
    }, this);
    faceShape->AddTo(editMenu_);
    AddToggleKey(*this);
    resize(kStartWidth, kStartHeight);

    subscription_ = view_.Subscribe([this] { ShowChange(); });
    // Sets the title and follow mark once without waiting for a change.
    ShowChange();
}

ReliefWindow::~ReliefWindow() {
    // The callback captures this, so it must not outlive the window.
    view_.Unsubscribe(subscription_);
    // A window destroyed while still shown no longer reaches this class's hideEvent, so its place
    // is saved here.
    SavePlace();
}

void ReliefWindow::BuildMenus() {
    fileMenu_ = menuBar()->addMenu(QString::fromUtf8(kFileMenu));
    QAction* close = fileMenu_->addAction(QString::fromUtf8(kCloseItem));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(close, &QAction::triggered, this, &QWidget::hide);

    editMenu_ = menuBar()->addMenu(QString::fromUtf8(kEditMenu));

    viewMenu_ = menuBar()->addMenu(QString::fromUtf8(kViewMenu));
    // The group is exclusive: checking one colour item unchecks the others.
    auto* colours = new QActionGroup(this);
    for (const ColourItem& item : kColourItems) {
        QAction* action = viewMenu_->addAction(QString::fromUtf8(item.text));
        action->setCheckable(true);
        action->setChecked(item.mode == view_.Colours());
        colours->addAction(action);
        const ColourMode mode = item.mode;
        connect(action, &QAction::triggered, this, [this, mode] { view_.SetColours(mode); });
        // Stored by the enum's value, not by menu position, because ColourAction looks it up that
        // way.
        colourActions_[static_cast<int>(item.mode)] = action;
    }
    viewMenu_->addSeparator();
    followAction_ = viewMenu_->addAction(QString::fromUtf8(kFollowItem));
    followAction_->setCheckable(true);
    // triggered fires when the user picks the item but not on setChecked, so the setChecked in
    // ShowChange does not call back into SetFollowing.
    connect(followAction_, &QAction::triggered, this,
            [this](bool checked) { view_.SetFollowing(checked); });
    QAction* front = viewMenu_->addAction(QString::fromUtf8(kFrontItem));
    front->setShortcut(QKeySequence(Qt::Key_Home));
    connect(front, &QAction::triggered, this, [this] { view_.ReturnToFront(); });
}

QAction* ReliefWindow::ColourAction(ColourMode mode) const {
    return colourActions_[static_cast<int>(mode)];
}

void ReliefWindow::ShowChange() {
    setWindowTitle(QString::fromStdString(view_.Title()));
    followAction_->setChecked(view_.Controls().Following());
    // A hidden window draws nothing; it draws when it shows again.
    if (isVisible()) viewWidget_->Redraw();
}

void ReliefWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Catches up on changes that ShowChange did not draw while the window was hidden.
    viewWidget_->Redraw();
}

void ReliefWindow::ShowBeside(const QWidget& mainWindow) {
    // With no saved place the byte array is empty, restoreGeometry returns false, and the window
    // is placed beside the main one.
    if (!restoreGeometry(ProgramSettings().value(QString::fromUtf8(kPlaceKey)).toByteArray())) {
        // On the main window's screen, as far as it fits.
        const QRect screen = mainWindow.screen()->availableGeometry();
        // Not shown yet, it has no frame: take the main window's.
        const QSize frame = size() + mainWindow.frameGeometry().size() - mainWindow.size();
        // If the main window is 800x600 inside and 802x630 with its frame, the start size of
        // 520x600 is placed as 522x630.
        move(PlaceBeside(mainWindow.frameGeometry(), frame, screen, kGapToMainWindow));
    }
    show();
}

void ReliefWindow::AddToggleKey(QWidget& otherWindow) {
    // A shortcut works by default only while its parent's window is active, so each window that
    // should react to F3 needs its own call.
    auto* toggle = new QShortcut(QKeySequence(Qt::Key_F3), &otherWindow);
    connect(toggle, &QShortcut::activated, this, &ReliefWindow::ToggleShown);
}

void ReliefWindow::ToggleShown() { setVisible(!isVisible()); }

void ReliefWindow::closeEvent(QCloseEvent* event) {
    // Only hidden: the program ends with the main window.
    event->ignore();
    hide();
}

void ReliefWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // The close button, the menu item and F3 all end up here, so none of them has to save the
    // place itself.
    SavePlace();
}

void ReliefWindow::SavePlace() {
    ProgramSettings().setValue(QString::fromUtf8(kPlaceKey), saveGeometry());
}
