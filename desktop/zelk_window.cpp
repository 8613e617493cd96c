/*
 * Builds a dialog window from a template and passes its events to the logic object. A menu choice,
 * button, key, click or timer tick becomes a call on the logic under RunGuarded, after which the
 * views are refreshed from the surfaces the logic draws on. Escape, Alt+F4 and the close box all
 * arrive at Cancel, so the logic decides about closing too. EndDialog then settles unsaved work,
 * sets ending_ and finishes the modal loop that DoModal started.
 */
#include "desktop/zelk_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "desktop/action_guard.h"
#include "desktop/client_area.h"
#include "desktop/picture_files.h"
#include "desktop/pixel_view.h"
#include "desktop/save_question.h"
#include "desktop/screen_repaint.h"
#include "glue/unsaved_changes.h"
#include "ui/control_ids.h"
#include "ui/dialog_template.h"
#include "ui/zelk_dlg.h"

namespace dt = dialog_template;

namespace {

// Used both as the frame's line width and as the offset of the section views inside it; the two
// must agree, or a view would cover the edge.
constexpr int kSunkenEdgeWidth = 1;

QRect PixelRect(const dt::ControlTemplate& control) {
    return QRect(dt::UnitsToPixelsX(control.x), dt::UnitsToPixelsY(control.y),
                 dt::UnitsToPixelsX(control.width), dt::UnitsToPixelsY(control.height));
}

QWidget* MakeControl(const dt::ControlTemplate& control, QWidget* client) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
        case dt::ControlKind::Picture: {
            auto* blank = new QWidget(client);
            // Clicks on the blank go through to the client area beneath, whose callback is
            // LeftButtonDown.
            blank->setAttribute(Qt::WA_TransparentForMouseEvents);
            return blank;
        }
        case dt::ControlKind::SunkenFrame: {
            auto* frame = new QFrame(client);
            frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            frame->setLineWidth(kSunkenEdgeWidth);
            // Without this the white Window colour set below would not be painted, as a child
            // widget does not fill its background by default.
            frame->setAutoFillBackground(true);
            QPalette palette = frame->palette();
            palette.setColor(QPalette::Window, Qt::white);
            frame->setPalette(palette);
            return frame;
        }
        case dt::ControlKind::Edit: {
            auto* edit = new QLineEdit(client);
            edit->setReadOnly(control.readOnly);
            edit->setAlignment(
                (control.align == dt::Align::Right ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignVCenter);
            return edit;
        }
        case dt::ControlKind::PushButton: {
            auto* button = new QPushButton(text, client);
            // Enter in a field is OK; Enter on a button presses that button.
            button->setAutoDefault(false);
            return button;
        }
        case dt::ControlKind::Label: {
            auto* label = new QLabel(text, client);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
    }
    return nullptr;
}

}  // namespace

// The order matters: the controls need client_ as their parent, and the section views need the
// controls they lie in. The window registers as an observer last, because ReliefChanged goes
// through views_, which holds null pointers until BuildViews has run.
ZelkWindow::ZelkWindow(CZelkDlg& logic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      logic_(logic),
      unsaved_(std::make_unique<UnsavedChanges>(logic)) {
    const dt::DialogTemplate& dialog = dt::MainDialog();
    setWindowTitle(QString::fromUtf8(dialog.caption));

    menuBar_ = new QMenuBar(this);
    // Keeps the menu bar inside the window on every platform, as the fixed height below counts
    // kMenuBarHeight for it.
    menuBar_->setNativeMenuBar(false);
    menuBar_->setFixedHeight(kMenuBarHeight);
    client_ = new ClientArea([this] { LeftButtonDown(); }, this);
    client_->setFixedSize(dt::UnitsToPixelsX(dialog.width), dt::UnitsToPixelsY(dialog.height));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(client_);
    setFixedSize(client_->width(), client_->height() + kMenuBarHeight);

    BuildMenu();
    BuildControls();
    BuildViews();

    // No window manager may be there to turn Alt+F4 into a close.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(altF4, &QShortcut::activated, this, [this] { Cancel(); });
    logic_.AddObserver(*this);
}

// The logic must outlive this window: it is called here, and would otherwise keep a pointer to a
// destroyed observer.
ZelkWindow::~ZelkWindow() { logic_.RemoveObserver(*this); }

void ZelkWindow::BuildMenu() {
    for (const dt::PopupTemplate& popup : dt::MainDialog().menu) {
        QMenu* menu = menuBar_->addMenu(QString::fromUtf8(popup.text));
        for (const dt::MenuItemTemplate& item : popup.items) {
            QAction* action = menu->addAction(QString::fromUtf8(item.text));
            action->setData(item.id);
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { Command(id); });
            menuItems_[item.id] = action;
        }
    }
}

void ZelkWindow::BuildControls() {
    // Created in template order, which makes it the tab order.
    for (const dt::ControlTemplate& control : dt::MainDialog().controls) {
        QWidget* widget = MakeControl(control, client_);
        widget->setGeometry(PixelRect(control));
        // A control without an id is placed and shown, but gets no object name or connection and
        // cannot be found through Control.
        if (control.id == dt::kNoId) continue;
        widget->setObjectName(QStringLiteral("control%1").arg(control.id));
        controls_[control.id] = widget;
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            const int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
        }
    }
}

void ZelkWindow::BuildViews() {
    // The picture views lie over their anchors, far beyond them.
    views_[0] = new PixelView(logic_.m_frontView, client_);
    views_[0]->move(surfaces::kFrontOriginX, surfaces::kFrontOriginY);
    views_[1] = new PixelView(logic_.m_photoView, client_);
    views_[1]->move(surfaces::kPhotoOriginX, surfaces::kPhotoOriginY);
    // The section views fill the inside of their sunken rectangles.
    views_[2] = new PixelView(logic_.m_sideSectionView, Control(ids::kSideSection));
    views_[2]->move(kSunkenEdgeWidth, kSunkenEdgeWidth);
    views_[3] = new PixelView(logic_.m_topSectionView, Control(ids::kTopSection));
    views_[3]->move(kSunkenEdgeWidth, kSunkenEdgeWidth);
}

QWidget* ZelkWindow::Client() const { return client_; }

QWidget* ZelkWindow::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// Gives nullptr both for an unknown id and for a control of another type, since qobject_cast
// passes null through; Field does the same.
QPushButton* ZelkWindow::Button(int id) const { return qobject_cast<QPushButton*>(Control(id)); }

QLineEdit* ZelkWindow::Field(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }

QAction* ZelkWindow::MenuItem(int id) const {
    const auto it = menuItems_.find(id);
    return it == menuItems_.end() ? nullptr : it->second;
}

// The logic is initialised before the first refresh, so the window opens with its pictures. The
// result is QDialog::Rejected when EndDialog ends the loop.
int ZelkWindow::DoModal() {
    logic_.InitDialog();
    RefreshViews();
    return exec();
}

void ZelkWindow::EndDialog() {
    // Once ending_ is set, a second call does not ask again. When the answer is no, nothing has
    // changed and the window stays open.
    if (!ending_ && !MayLetWorkGo()) return;
    ending_ = true;
    done(QDialog::Rejected);
}

bool ZelkWindow::HasUnsavedWork() const { return unsaved_->Any(); }

bool ZelkWindow::MayLetWorkGo() {
    if (!unsaved_->Any()) return true;
    // One question at a time: whatever asks again meanwhile waits for its answer.
    if (asking_) return false;
    asking_ = true;
    // The question may come from inside a logic call, before the refresh that follows it, so the
    // views are brought up to date here.
    RefreshViews();
    const SaveAnswer answer = AskToSaveChanges(this);
    asking_ = false;
    switch (answer) {
        case SaveAnswer::Discard: return true;
        case SaveAnswer::Cancel: return false;
        case SaveAnswer::Save: break;
    }
    // A cancelled or failed save tells no observer of a saved model.
    const std::uint64_t savesBefore = unsaved_->Saves();
    // Save goes to the current model file where that item is enabled, else to the item that asks
    // for a name.
    CommandWithoutAsking(logic_.IsMenuItemEnabled(ids::kSaveModel) ? ids::kSaveModel
                                                                   : ids::kSaveModelAs);
    // Compares counts instead of asking Any() again: with 2 saves before, a successful one gives 3
    // and true, while a cancelled one leaves 2 and gives false.
    return unsaved_->Saves() > savesBefore;
}

// An enabled open-image command goes to openImage_ when one is set, before the question here,
// because that function asks for itself. A disabled open item skips the question and goes straight
// to the logic.
void ZelkWindow::Command(int id) {
    if (id == ids::kOpenImage && openImage_ && logic_.IsMenuItemEnabled(id)) {
        openImage_();
        return;
    }
    const bool opens = id == ids::kOpenImage || id == ids::kOpenModel;
    if (opens && logic_.IsMenuItemEnabled(id) && !MayLetWorkGo()) return;
    CommandWithoutAsking(id);
}

void ZelkWindow::CommandWithoutAsking(int id) {
    RunGuarded(this, [this, id] { logic_.SendCommand(id); });
    RefreshViews();
    // Emitted after the refresh, so receivers find the views current. It also follows a command
    // that changed nothing.
    emit Handled();
}

// Like Command but without Handled, so a timer tick does not announce a possible undo step.
void ZelkWindow::Tick(int timerId) {
    RunGuarded(this, [this, timerId] { logic_.SendTimer(timerId); });
    RefreshViews();
}

void ZelkWindow::Paint() {
    RunGuarded(this, [this] { logic_.SendPaint(); });
    RefreshViews();
}

// The surfaces are erased first, so that Paint draws onto the erased pictures.
void ZelkWindow::Repaint() {
    for (ViewSurface* surface : {&logic_.m_frontView, &logic_.m_photoView,
                                 &logic_.m_sideSectionView, &logic_.m_topSectionView})
        EraseUncleared(*surface);
    Paint();
}

void ZelkWindow::LeftButtonDown() {
    RunGuarded(this, [this] { logic_.SendLButtonDown(); });
    RefreshViews();
    emit Handled();
}

// The height step is read from its field at this moment and handed over as UTF-8 text; checking it
// is left to the logic.
void ZelkWindow::Ok() {
    // The logic ends the window for Enter in a field, through EndDialog's question.
    const std::string heightStep = Field(ids::kHeightStepField)->text().toStdString();
    RunGuarded(this, [this, &heightStep] { logic_.SendOK(heightStep); });
    RefreshViews();
}

void ZelkWindow::Cancel() {
    RunGuarded(this, [this] { logic_.SendCancel(); });
    RefreshViews();
}

void ZelkWindow::RefreshViews() {
    for (PixelView* view : views_) view->Refresh();
}

// A change made by another window (an undo, a face shape, its previews):
// repainted where it may leave another relief's marks, else shown.
void ZelkWindow::ReliefChanged(ReliefChange change) {
    if (MayLeaveOtherMarks(change))
        Repaint();
    else
        RefreshViews();
}

// Replaces QDialog's own reject, which would hide the window at once without the logic or the
// question about unsaved work.
void ZelkWindow::reject() { Cancel(); }

void ZelkWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window handle exists only once the window is shown.
    if (!watchingExposes_ && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
        watchingExposes_ = true;
    }
}

bool ZelkWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the window system's repaints count: an uncover, a closed dialog, a
    // restore. The program's own updates never expose the window, and a
    // window going out of sight is not a repaint.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        Repaint();
    // The event is passed on after the repaint, so Qt still handles the expose itself.
    return QDialog::eventFilter(watched, event);
}

void ZelkWindow::closeEvent(QCloseEvent* event) {
    // Set by EndDialog, so the question has been settled and the close may go ahead.
    if (ending_) {
        event->accept();
        return;
    }
    // The close box: the logic decides, as with Escape.
    event->ignore();
    Cancel();
}

void ZelkWindow::keyPressEvent(QKeyEvent* event) {
    // Other modifiers are masked out, above all KeypadModifier: Enter on the number pad carries
    // it, and would otherwise not count as a plain Enter.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (event->key()) {
        case Qt::Key_F1:
            if (held == Qt::NoModifier) Command(ids::kHelpKey);
            // F1 with a modifier is swallowed here and does nothing.
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (held != Qt::NoModifier) break;
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                // With the focus on a disabled button, Enter does nothing; it does not fall back
                // to Ok.
                if (button->isEnabled()) button->click();
            } else {
                Ok();
            }
            return;
        default: break;
    }
    // Escape gets to reject, and so to Cancel, through this call.
    QDialog::keyPressEvent(event);
}
