#include "app/program_windows.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

#include "desktop/export_run.h"
#include "desktop/file_names.h"
#include "desktop/help_viewer.h"
#include "desktop/photo_to_face.h"
#include "desktop/window_keys.h"

namespace {

// The dialogs of an item go over the window it was used in.
QWidget* DialogParent(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : fallback;
}

}  // namespace

ProgramWindows::ProgramWindows(std::string programFile)
    : host(std::move(programFile)),
      logic(std::make_unique<CZelkDlg>(host)),
      window(*logic),
      history(*logic),
      historyActions(history),
      solid(*logic, &window),
      exporter(*logic, &solid) {
    host.Attach(window);
    historyActions.AttachTo(window);
    // A click of an ellipse can be taken back before any step is done.
    QObject::connect(&window, &ZelkWindow::Handled, &historyActions, &HistoryActions::ShowState);
    historyActions.AddTo(solid.EditMenu());
    FillFileMenu();
    ShareKeysWithMainWindow();
    QObject::connect(&solid, &ReliefWindow::HelpWanted, &solid,
                     [this] { host.Help().Open(ReliefHelpPath()); });
    // 画像を開く takes photographs too, through the crop dialog.
    window.SetOpenImage([this] { OpenImageOrPhoto(host, window); });
    // Pictures and models dropped on either window open as at start-up.
    AcceptPictureDrops(host, window, window);
    AcceptPictureDrops(host, window, solid);
}

ProgramWindows::~ProgramWindows() = default;

QString ProgramWindows::ReliefHelpPath() {
    return QFileInfo(FromPath(host.ModuleFileName())).absolutePath() + QStringLiteral("/") +
           QString::fromUtf8(kReliefHelpFile);
}

// The 3D window's File menu: the photograph and export items above 閉じる.
void ProgramWindows::FillFileMenu() {
    QMenu* menu = solid.FileMenu();
    QAction* close = menu->actions().value(0);
    makeFace_ = new QAction(QString::fromUtf8(kMakeFaceMenuText), menu);
    makeFace_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    QObject::connect(makeFace_, &QAction::triggered, &solid,
                     [this] { ChoosePhotoAndMakeFace(host, window, DialogParent(&solid)); });
    menu->insertAction(close, makeFace_);
    menu->insertAction(close, exporter.Action());
    menu->insertSeparator(close);
}

void ProgramWindows::ShareKeysWithMainWindow() {
    // Window shortcuts of actions the main window holds without showing them.
    makeFace_->setShortcutContext(Qt::WindowShortcut);
    window.addAction(makeFace_);
    // The main window shows no grayed item: its Ctrl+E says why nothing can
    // be exported yet.
    auto* exportKey = new QAction(&window);
    exportKey->setShortcut(exporter.Action()->shortcut());
    QObject::connect(exportKey, &QAction::triggered, &window, [this] {
        if (exporter.Action()->isEnabled())
            exporter.Action()->trigger();
        else
            RunExport(&window, logic->Relief());
    });
    window.addAction(exportKey);
    LetWindowShortcutsPassFields(window);
    solid.AddToggleKey(window);
}
