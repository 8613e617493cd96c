#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class ReliefHistory;

// The Edit menu's undo and redo over a relief history: their texts name the
// step they would undo or redo, they are grayed when there is none, and their
// shortcuts are Ctrl+Z for undo, Ctrl+Y and Ctrl+Shift+Z for redo. The same
// two actions serve every window they are added to. The windows show the
// relief they bring back as observers of the relief.
class HistoryActions : public QObject {
    Q_OBJECT
public:
    explicit HistoryActions(ReliefHistory& history, QObject* parent = nullptr);
    ~HistoryActions() override;

    QAction* Undo() const { return undo_; }
    QAction* Redo() const { return redo_; }

    // Adds both as items of a menu.
    void AddTo(QMenu* menu);
    // Makes the shortcuts work in a window that shows no menu item for them
    // (the main window).
    void AttachTo(QWidget& window);
    // Grays or enables both and names their steps; to be called after what
    // the history does not see, such as a click of an ellipse, which can be
    // taken back before any step is done.
    void ShowState();

private:
    ReliefHistory& history_;
    std::size_t subscription_ = 0;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};
