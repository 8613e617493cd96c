#include "desktop/export_action.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>

#include "desktop/action_guard.h"
#include "desktop/export_run.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kText[] = "3Dデータを書き出す(&E)...";

}  // namespace

ExportAction::ExportAction(CZelkDlg& window, QWidget* dialogParent, QObject* parent)
    : QObject(parent),
      window_(window),
      dialogParent_(dialogParent),
      action_(new QAction(QString::fromUtf8(kText), this)) {
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The dialogs go over the window the item or its key was used in.
    connect(action_, &QAction::triggered, this, [this] {
        QWidget* active = QApplication::activeWindow();
        QWidget* parent = active != nullptr ? active : dialogParent_;
        RunGuarded(parent, [this, parent] { RunExport(parent, window_.Relief()); });
    });
    window_.AddObserver(*this);
    UpdateEnabled();
}

ExportAction::~ExportAction() { window_.RemoveObserver(*this); }

void ExportAction::UpdateEnabled() { action_->setEnabled(window_.Relief().loaded); }

void ExportAction::ReliefChanged(ReliefChange /*change*/) { UpdateEnabled(); }
