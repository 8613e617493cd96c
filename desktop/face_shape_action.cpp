#include "desktop/face_shape_action.h"

#include <QAction>
#include <QActionEvent>
#include <QMenu>

#include "desktop/dialog_place.h"
#include "desktop/face_shape_dialog.h"
#include "face/landmark_model_loader.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kText[] = "顔の形を付ける(&A)...";
constexpr char kPlaceKey[] = "faceShapeDialog/frame";

}  // namespace

FaceShapeAction::FaceShapeAction(CZelkDlg& window, QWidget* dialogParent,
                                 std::function<void()> reliefChanged, QObject* parent)
    : QObject(parent),
      window_(window),
      dialogParent_(dialogParent),
      reliefChanged_(std::move(reliefChanged)),
      action_(new QAction(QString::fromUtf8(kText), this)) {
    connect(action_, &QAction::triggered, this, [this] {
        if (!window_.Relief().loaded) return;
        FaceShapeDialog dialog(window_, LandmarkModelLoader::Shared(), reliefChanged_,
                               dialogParent_);
        // Beside the live relief, never over it.
        PlaceDialogBesideRelief(dialog, *dialogParent_, dialogParent_->parentWidget(), kPlaceKey);
        dialog.exec();
        RememberDialogPlace(dialog, *dialogParent_, kPlaceKey);
    });
    window_.AddObserver(*this);
    UpdateEnabled();
}

FaceShapeAction::~FaceShapeAction() {
    window_.RemoveObserver(*this);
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

void FaceShapeAction::UpdateEnabled() { action_->setEnabled(window_.Relief().loaded); }

void FaceShapeAction::ReliefChanged(ReliefChange /*change*/) { UpdateEnabled(); }
