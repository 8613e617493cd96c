/*
 * Keeps two menu actions in step with a relief history. A triggered action calls the history,
 * whose notification comes back to ShowState, which sets texts and graying from the next step each
 * way.
 */
#include "desktop/history_actions.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "history/history_texts.h"
#include "history/relief_history.h"

HistoryActions::HistoryActions(ReliefHistory& history, QObject* parent)
    : QObject(parent), history_(history) {
    undo_ = new QAction(this);
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = new QAction(this);
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo_, &QAction::triggered, this, [this] { history_.Undo(); });
    connect(redo_, &QAction::triggered, this, [this] { history_.Redo(); });
    subscription_ = history_.Subscribe([this] { ShowState(); });
    // Gives both actions their text and state before the history first changes.
    ShowState();
}

// The subscribed function holds this object, so it must be withdrawn here; the history, kept by
// reference, has to outlive the actions.
HistoryActions::~HistoryActions() { history_.Unsubscribe(subscription_); }

void HistoryActions::AddTo(QMenu* menu) {
    menu->addAction(undo_);
    menu->addAction(redo_);
}

void HistoryActions::AttachTo(QWidget& window) {
    for (QAction* action : {undo_, redo_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
}

void HistoryActions::ShowState() {
    const std::optional<StepKind> undo = history_.NextUndo();
    const std::optional<StepKind> redo = history_.NextRedo();
    // With no step to undo, the empty optional still goes to UndoText, which supplies the text for
    // the grayed item.
    undo_->setText(QString::fromStdString(history_texts::UndoText(undo)));
    undo_->setEnabled(undo.has_value());
    redo_->setText(QString::fromStdString(history_texts::RedoText(redo)));
    redo_->setEnabled(redo.has_value());
}
