#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>

#include "model/relief_observer.h"

class QAction;
class ReliefDocument;
class QWidget;

// The Edit menu item "顔の形を付ける(&A)..." of the 3D window: grayed until a
// picture is open; opens the dialog "顔の形を付ける" over the window's relief,
// beside the 3D window, never over it (PlaceDialogBesideRelief).
// The landmark model loads (on its own thread) when the item is first used.
class FaceShapeAction : public QObject, public ReliefObserver {
    Q_OBJECT
public:
    // dialogParent: the window the dialog belongs to.
    FaceShapeAction(ReliefDocument& document, QWidget* dialogParent, QObject* parent = nullptr);
    ~FaceShapeAction() override;
    FaceShapeAction(const FaceShapeAction&) = delete;
    FaceShapeAction& operator=(const FaceShapeAction&) = delete;

    QAction* Action() const { return action_; }
    // Puts the item at the end of the menu below a separator, and keeps it
    // there when other items are added to the menu later.
    void AddTo(QMenu* menu);

    void ReliefChanged(ReliefChange change) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateEnabled();

    ReliefDocument& document_;
    QWidget* dialogParent_;
    QAction* action_;
    QAction* separator_ = nullptr;
    QPointer<QMenu> menu_;
};
