/*
 * Keeps a menu item that opens one non-modal dialog over the document's relief, and enables it
 * only while a relief is loaded. Open builds the dialog under a guard, places it, locks the other
 * input and shows it; the dialog's finished signal releases the lock. The dialog pointer clears
 * itself when the dialog is deleted, which lets the item open the next one. An event filter on the
 * menu keeps the item last.
 */
#include "desktop/face_shape_action.h"

#include <QAction>
#include <QActionEvent>
#include <QMenu>
#include <QMenuBar>

#include "desktop/action_guard.h"
#include "desktop/dialog_place.h"
#include "desktop/face_shape_dialog.h"
#include "desktop/input_lock.h"
#include "face/landmark_model_loader.h"
#include "model/relief_document.h"

namespace {

constexpr char kText[] = "顔の形を付ける(&A)...";
constexpr char kPlaceKey[] = "faceShapeDialog/frame";

}  // namespace

FaceShapeAction::FaceShapeAction(ReliefDocument& document, QWidget* dialogParent, QObject* parent,
                                 LiveView live)
    : QObject(parent),
      document_(document),
      dialogParent_(dialogParent),
      live_(live),
      action_(new QAction(QString::fromUtf8(kText), this)) {
    connect(action_, &QAction::triggered, this, [this] { Open(); });
    document_.AddObserver(*this);
    UpdateEnabled();
}

FaceShapeDialog* FaceShapeAction::OpenDialog() const { return dialog_.data(); }

void FaceShapeAction::Open() {
    if (!document_.Relief().loaded || dialog_) return;
    // Read before the dialog exists, because its constructor can already run a search and preview
    // new depths.
    const std::vector<float> before = FaceShapeDialog::DepthsOf(document_);
    FaceShapeDialog* dialog = nullptr;
    if (!RunGuarded(dialogParent_, [&] {
            dialog = new FaceShapeDialog(document_, LandmarkModelLoader::Shared(), dialogParent_);
        })) {
        // A preview may have shown before the failure.
        RunGuarded(dialogParent_, [&] { FaceShapeDialog::PutBack(document_, before); });
        return;
    }
    if (dialog->Failed()) {  // already while it looked for the face; it told why
        // Delete-on-close is not set yet, so the dialog is deleted by hand; dialog_ stays empty
        // and the item can be used again.
        delete dialog;
        return;
    }
    dialog_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the live relief, never over it.
    PlaceDialogBesideRelief(*dialog, *dialogParent_, dialogParent_->parentWidget(), kPlaceKey);
    InputLock::Exempt exempt;
    for (QWidget* widget : {live_.view, static_cast<QWidget*>(live_.menuBar)})
        if (widget != nullptr) exempt.widgets << widget;
    if (live_.viewMenu != nullptr) exempt.actions = live_.viewMenu->actions();
    if (live_.menuBar != nullptr)
        for (QAction* title : live_.menuBar->actions())
            if (QMenu* menu = title->menu(); menu != nullptr && menu != live_.viewMenu)
                exempt.closedMenus << menu;
    lock_ = std::make_unique<InputLock>(*dialog, exempt);
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        RememberDialogPlace(*dialog, *dialogParent_, kPlaceKey);
        lock_.reset();
    });
    dialog->show();
}

// The lock goes first, as it was built on the dialog. The dialog's Qt parent is dialogParent_, not
// this object, so it has to be deleted here.
FaceShapeAction::~FaceShapeAction() {
    lock_.reset();
    delete dialog_.data();
    document_.RemoveObserver(*this);
    if (menu_) menu_->removeEventFilter(this);
}

void FaceShapeAction::AddTo(QMenu* menu) {
    menu_ = menu;
    separator_ = menu->addSeparator();
    menu->addAction(action_);
    menu->installEventFilter(this);
}

bool FaceShapeAction::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a menu being destroyed still sends events, and reading
    // the pointer then would cast an object that is no longer a menu.
    if (event->type() == QEvent::ActionAdded && watched == menu_) {
        const QAction* added = static_cast<QActionEvent*>(event)->action();
        // Adding the two back sends ActionAdded again, and this test stops the filter from
        // answering itself. With A, separator, item in the menu, adding B gives A, separator,
        // item, B, and the steps below turn that into A, B, separator, item.
        if (added != action_ && added != separator_) {
            // Back to the end, after the item just added.
            menu_->removeAction(separator_);
            menu_->removeAction(action_);
            menu_->addAction(separator_);
            menu_->addAction(action_);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FaceShapeAction::UpdateEnabled() { action_->setEnabled(document_.Relief().loaded); }

void FaceShapeAction::ReliefChanged(ReliefChange /*change*/) { UpdateEnabled(); }
