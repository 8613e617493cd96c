/*
 * Runs the second window around a SolidView: its menus change the view, and the view's change
 * notices come back to ShowChange, which updates the title, the follow item and the picture. While
 * the window is hidden no picture is drawn; showEvent catches up. Closing ends in hiding, and
 * hiding or destroying stores the frames of both windows in the program settings.
 * PlaceWithMainWindow reads them back at a later start, or lays the two windows out as a pair.
 */
#include "desktop/relief_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QShortcut>

#include "desktop/face_shape_action.h"
#include "desktop/program_settings.h"
#include "desktop/solid_view_widget.h"
#include "desktop/window_frame.h"
#include "desktop/window_placement.h"

namespace {

constexpr char kPlaceKey[] = "solidWindow/geometry";
// The frames as last seen, to tell whether they are still on a screen.
constexpr char kFrameKey[] = "solidWindow/frame";
// Only the top left corner of this frame is used on restoring; the main window's size is left
// alone.
constexpr char kMainFrameKey[] = "mainWindow/frame";
constexpr char kReopenToldKey[] = "solidWindow/reopenTold";
constexpr int kStartWidth = 520;
constexpr int kStartHeight = 600;
// A limit for the window's inside; PlaceWithMainWindow adds the frame before handing it to
// PlacePair.
constexpr int kSmallestSide = 320;
constexpr int kGapToMainWindow = 8;

constexpr char kReopenCaption[] = "立体表示";
constexpr char kReopenText[] =
    "立体表示のウィンドウは F3 キーでまた表示できます(本体のウィンドウでも押せます)。";

constexpr char kFileMenu[] = "ファイル(&F)";
constexpr char kCloseItem[] = "閉じる(&C)";
constexpr char kEditMenu[] = "編集(&E)";
constexpr char kViewMenu[] = "表示(&V)";
constexpr char kFollowItem[] = "本体の向きに合わせる(&F)";
constexpr char kFrontItem[] = "正面に戻す(&R)";
constexpr char kHideItem[] = "立体表示を隠す(&H)";
constexpr char kHelpMenu[] = "ヘルプ(&H)";
constexpr char kHelpItem[] = "立体表示のヘルプ(&H)";

struct ColourItem {
    ColourMode mode;
    const char* text;
};
// The menu shows the modes in this order, while colourActions_ is indexed by the mode's value, so
// rows can be reordered freely. A mode without a row would have a null ColourAction.
constexpr ColourItem kColourItems[] = {
    {ColourMode::Photo, "写真の色(&P)"},
    {ColourMode::Clay, "粘土(&L)"},
    {ColourMode::Depth, "奥行きの色(&D)"},
    {ColourMode::Filaments, "フィラメント(&M)"},
    {ColourMode::Own, "固有色(&W)"},
};

QList<QRect> AvailableAreas() {
    QList<QRect> areas;
    // The available geometry leaves out panels and docks, so a window is not placed under them.
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    return areas;
}

}  // namespace

ReliefWindow::ReliefWindow(ReliefDocument& document, QWidget* mainWindow)
    : QMainWindow(mainWindow, Qt::Window), view_(document) {
    // Shown beside the main window without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Keeps the menus inside this window even where the desktop offers a global menu bar.
    menuBar()->setNativeMenuBar(false);
    viewWidget_ = new SolidViewWidget(view_, this);
    setCentralWidget(viewWidget_);
    // Must come before FaceShapeAction, which takes viewMenu_ and editMenu_, and before
    // ShowChange, which uses followAction_.
    BuildMenus();
    // 顔の形を付ける(&A)... at the end of the Edit menu.
    auto* faceShape =
        new FaceShapeAction(document, this, this, {viewWidget_, menuBar(), viewMenu_});
    faceShape->AddTo(editMenu_);
    resize(kStartWidth, kStartHeight);

    subscription_ = view_.Subscribe([this] { ShowChange(); });
    // No change has been announced yet, so the title and the follow item get their first state
    // here.
    ShowChange();
}

ReliefWindow::~ReliefWindow() {
    // Done first, so that no change notice calls into a window that is being destroyed.
    view_.Unsubscribe(subscription_);
    SavePlace();
}

void ReliefWindow::BuildMenus() {
    fileMenu_ = menuBar()->addMenu(QString::fromUtf8(kFileMenu));
    QAction* close = fileMenu_->addAction(QString::fromUtf8(kCloseItem));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(close, &QAction::triggered, this, &ReliefWindow::CloseByUser);

    editMenu_ = menuBar()->addMenu(QString::fromUtf8(kEditMenu));

    viewMenu_ = menuBar()->addMenu(QString::fromUtf8(kViewMenu));
    // An action group is exclusive by default: checking one colour unchecks the others.
    auto* colours = new QActionGroup(this);
    for (const ColourItem& item : kColourItems) {
        QAction* action = viewMenu_->addAction(QString::fromUtf8(item.text));
        action->setCheckable(true);
        action->setChecked(item.mode == view_.Colours());
        colours->addAction(action);
        const ColourMode mode = item.mode;
        connect(action, &QAction::triggered, this, [this, mode] { view_.SetColours(mode); });
        colourActions_[static_cast<int>(item.mode)] = action;
    }
    viewMenu_->addSeparator();
    followAction_ = viewMenu_->addAction(QString::fromUtf8(kFollowItem));
    followAction_->setCheckable(true);
    // Triggered comes from the user's choice and not from setChecked, so ShowChange can set the
    // check mark without calling SetFollowing again.
    connect(followAction_, &QAction::triggered, this,
            [this](bool checked) { view_.SetFollowing(checked); });
    QAction* front = viewMenu_->addAction(QString::fromUtf8(kFrontItem));
    front->setShortcut(QKeySequence(Qt::Key_Home));
    connect(front, &QAction::triggered, this, [this] { view_.ReturnToFront(); });
    // F3 shows up in a menu here; in the main window it is a key alone.
    viewMenu_->addSeparator();
    QAction* hideItem = viewMenu_->addAction(QString::fromUtf8(kHideItem));
    hideItem->setShortcut(QKeySequence(Qt::Key_F3));
    connect(hideItem, &QAction::triggered, this, &QWidget::hide);

    QMenu* help = menuBar()->addMenu(QString::fromUtf8(kHelpMenu));
    helpAction_ = help->addAction(QString::fromUtf8(kHelpItem));
    helpAction_->setShortcut(QKeySequence(Qt::Key_F1));
    connect(helpAction_, &QAction::triggered, this, &ReliefWindow::HelpWanted);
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
    // From now on the window has a real frame to measure and a place that SavePlace may store.
    shownOnce_ = true;
    viewWidget_->Redraw();
}

void ReliefWindow::PlaceWithMainWindow(QWidget& mainWindow) {
    // Set whichever way is taken below, so ShowBeside does not move the windows again.
    placed_ = true;
    const QSettings settings = ProgramSettings();
    const QList<QRect> screens = AvailableAreas();
    // Both tests must pass. With nothing stored, restoreGeometry gets an empty array and returns
    // false, which leads to the pair layout.
    if (IsOnSomeScreen(settings.value(QString::fromUtf8(kFrameKey)).toRect(), screens) &&
        restoreGeometry(settings.value(QString::fromUtf8(kPlaceKey)).toByteArray())) {
        const QRect mainFrame = settings.value(QString::fromUtf8(kMainFrameKey)).toRect();
        if (IsOnSomeScreen(mainFrame, screens)) mainWindow.move(mainFrame.topLeft());
        return;
    }
    const QSize mainExtra = FrameExtra(mainWindow);
    // Not shown yet, it has no frame of its own: the main window's is alike.
    const QSize extra = shownOnce_ ? FrameExtra(*this) : mainExtra;
    // PlacePair works with outer sizes. If the frame adds 10 by 40, the starting 520 by 600 goes
    // in as 530 by 640 and the smallest size as 330 by 360; an unchanged 530 by 640 coming back is
    // resized to 520 by 600.
    const WindowPair pair =
        PlacePair(mainWindow.screen()->availableGeometry(), mainWindow.size() + mainExtra,
                  size() + extra, QSize(kSmallestSide, kSmallestSide) + extra, kGapToMainWindow);
    // A window's place is its frame's; its size is inside the frame.
    mainWindow.move(pair.main.topLeft());
    move(pair.relief.topLeft());
    resize(pair.relief.size() - extra);
}

void ReliefWindow::ShowBeside(QWidget& mainWindow) {
    if (!placed_) PlaceWithMainWindow(mainWindow);
    show();
}

void ReliefWindow::AddToggleKey(QWidget& otherWindow) {
    // The shortcut belongs to the other window and works while that one is active. In this window
    // F3 is the hide item's key.
    auto* toggle = new QShortcut(QKeySequence(Qt::Key_F3), &otherWindow);
    connect(toggle, &QShortcut::activated, this, &ReliefWindow::ToggleShown);
}

void ReliefWindow::ToggleShown() { setVisible(!isVisible()); }

void ReliefWindow::closeEvent(QCloseEvent* event) {
    // Only hidden: the program ends with the main window.
    event->ignore();
    // The close button takes the same way as the menu item, so either can bring up the first-time
    // note. Hiding with F3 does not.
    CloseByUser();
}

void ReliefWindow::CloseByUser() {
    hide();
    QSettings settings = ProgramSettings();
    // A key never written reads as false, so the note appears once and is then remembered across
    // runs.
    if (settings.value(QString::fromUtf8(kReopenToldKey)).toBool()) return;
    settings.setValue(QString::fromUtf8(kReopenToldKey), true);
    TellHowToReopen();
}

void ReliefWindow::TellHowToReopen() {
    // Over the main window, without waiting for an answer.
    auto* note = new QMessageBox(QMessageBox::Information, QString::fromUtf8(kReopenCaption),
                                 QString::fromUtf8(kReopenText), QMessageBox::Ok, parentWidget());
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setModal(false);
    // The box deletes itself when closed; clearing the pointer then keeps ReopenNote from
    // returning a deleted widget.
    connect(note, &QObject::destroyed, this, [this] { reopenNote_ = nullptr; });
    reopenNote_ = note;
    note->show();
}

void ReliefWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // Covers each way of hiding, whether by F3, the menu or the close button.
    SavePlace();
}

void ReliefWindow::SavePlace() {
    // Never shown, it has no place worth keeping.
    if (!shownOnce_) return;
    QSettings settings = ProgramSettings();
    settings.setValue(QString::fromUtf8(kPlaceKey), saveGeometry());
    settings.setValue(QString::fromUtf8(kFrameKey), frameGeometry());
    if (const QWidget* main = parentWidget())
        settings.setValue(QString::fromUtf8(kMainFrameKey), main->frameGeometry());
}
