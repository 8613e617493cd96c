#include "desktop/face_shape_action.h"

#include <QAction>
#include <QActionEvent>
#include <QMenu>

#include "desktop/dialog_place.h"
#include "desktop/face_shape_dialog.h"
#include "face/landmark_model_loader.h"
#include "model/relief_document.h"

namespace {

constexpr char kText[] = "顔の形を付ける(&A)...";
constexpr char kPlaceKey[] = "faceShapeDialog/frame";

}  // namespace

FaceShapeAction::FaceShapeAction(ReliefDocument& document, QWidget* dialogParent, QObject* parent)
    : QObject(parent),
      document_(document),
      dialogParent_(dialogParent),
      action_(new QAction(QString::fromUtf8(kText), this)) {
    connect(action_, &QAction::triggered, this, [this] {
        if (!document_.Relief().loaded) return;
        FaceShapeDialog dialog(document_, LandmarkModelLoader::Shared(), dialogParent_);
        // Beside the live relief, never over it.
        PlaceDialogBesideRelief(dialog, *dialogParent_, dialogParent_->parentWidget(), kPlaceKey);
        dialog.exec();
        RememberDialogPlace(dialog, *dialogParent_, kPlaceKey);
    });
    document_.AddObserver(*this);
    UpdateEnabled();
}

FaceShapeAction::~FaceShapeAction() {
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
    if (watched == menu_ && event->type() == QEvent::ActionAdded) {
        const QAction* added = static_cast<QActionEvent*>(event)->action();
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
