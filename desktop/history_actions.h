#pragma once

#include <QObject>

class QAction;
class QMenu;
class ReliefHistory;
class ZelkWindow;

// The Edit menu's undo and redo over a relief history: their texts name the
// step they would undo or redo, they are grayed when there is none, and their
// shortcuts are Ctrl+Z for undo, Ctrl+Y and Ctrl+Shift+Z for redo. The same
// two actions serve every window they are added to.
class HistoryActions : public QObject {
    Q_OBJECT
public:
    explicit HistoryActions(ReliefHistory& history, QObject* parent = nullptr);
    ~HistoryActions() override;

    QAction* Undo() const { return undo_; }
    QAction* Redo() const { return redo_; }

    // Adds both as items of a menu.
    void AddTo(QMenu* menu);
    // Makes the shortcuts work in the main window, which shows no menu item
    // for them, shows its views again after every undo and redo, and grays
    // or enables both after every click and command there.
    void AttachTo(ZelkWindow& window);

signals:
    // An undo or redo was carried out (the relief may have changed).
    void Replayed();

private:
    void ShowState();

    ReliefHistory& history_;
    std::size_t subscription_ = 0;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};
