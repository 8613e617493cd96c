#pragma once

#include <memory>

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include "model/relief_observer.h"

class FaceShapeDialog;
class InputLock;
class QAction;
class QMenuBar;
class ReliefDocument;
class QWidget;

// What of the 3D window stays live while the face dialog is open.
struct LiveReliefView {
    QWidget* view = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* viewMenu = nullptr;  // its items stay, every other menu of the bar is grayed
};

// The Edit menu item "顔の形を付ける(&A)..." of the 3D window: grayed until a
// picture is open; opens the dialog "顔の形を付ける" over the window's relief,
// beside the 3D window, never over it (PlaceDialogBesideRelief), and on top
// of it. While the dialog is open the 3D view stays live (turned, tilted,
// zoomed, its colours switched through the View menu) and everything else
// waits: the main window, undo and redo, export, opening, drops, the 3D
// window's other menus (InputLock). A failure while the dialog opens leaves
// the relief as it was, with a message. The landmark model loads (on its
// own thread) when the program is up, or when the item is first used.
class FaceShapeAction : public QObject, public ReliefObserver {
    Q_OBJECT
public:
    using LiveView = LiveReliefView;

    // dialogParent: the window the dialog belongs to.
    FaceShapeAction(ReliefDocument& document, QWidget* dialogParent, QObject* parent = nullptr,
                    LiveView live = {});
    ~FaceShapeAction() override;
    FaceShapeAction(const FaceShapeAction&) = delete;
    FaceShapeAction& operator=(const FaceShapeAction&) = delete;

    QAction* Action() const { return action_; }
    // The dialog while it is open, else nullptr.
    FaceShapeDialog* OpenDialog() const;
    // Puts the item at the end of the menu below a separator, and keeps it
    // there when other items are added to the menu later.
    void AddTo(QMenu* menu);

    void ReliefChanged(ReliefChange change) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open();
    void UpdateEnabled();

    ReliefDocument& document_;
    QWidget* dialogParent_;
    LiveView live_;
    QAction* action_;
    QAction* separator_ = nullptr;
    QPointer<QMenu> menu_;
    QPointer<FaceShapeDialog> dialog_;
    std::unique_ptr<InputLock> lock_;
};
