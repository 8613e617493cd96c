/*
 * Joins a menu item and its Ctrl+E key to RunExport. A trigger picks the parent window and runs
 * the export inside RunGuarded, and each reported relief change sets again whether the item is
 * enabled. The document is held by reference and observed from construction to destruction, so it
 * must outlive the action.
 */
#include "desktop/export_action.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>

#include "desktop/action_guard.h"
#include "desktop/export_run.h"
#include "model/relief_document.h"

namespace {

constexpr char kText[] = "3Dデータを書き出す(&E)...";

}  // namespace

ExportAction::ExportAction(ReliefDocument& document, QWidget* dialogParent, QObject* parent)
    : QObject(parent),
      document_(document),
      dialogParent_(dialogParent),
      action_(new QAction(QString::fromUtf8(kText), this)) {
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The dialogs go over the window the item or its key was used in.
    connect(action_, &QAction::triggered, this, [this] {
        QWidget* active = QApplication::activeWindow();
        QWidget* parent = active != nullptr ? active : dialogParent_;
        RunGuarded(parent, [this, parent] { RunExport(parent, document_.Relief()); });
    });
    document_.AddObserver(*this);
    // The relief may be loaded already, before a change is reported.
    UpdateEnabled();
}

ExportAction::~ExportAction() { document_.RemoveObserver(*this); }

void ExportAction::UpdateEnabled() { action_->setEnabled(document_.Relief().loaded); }

void ExportAction::ReliefChanged(ReliefChange /*change*/) { UpdateEnabled(); }
