#include "app/zelk_app.h"

#include <memory>

#include <QFile>
#include <QMenu>
#include <QTimer>

#include "history/relief_history.h"
#include "platform/qt/export_action.h"
#include "platform/qt/file_names.h"
#include "platform/qt/history_actions.h"
#include "platform/qt/photo_to_face.h"
#include "platform/qt/qt_window_host.h"
#include "platform/qt/relief_window.h"
#include "platform/qt/zelk_window.h"
#include "ui/zelk_dlg.h"

namespace {

// The 3D window's File menu: the photograph and export items above 閉じる.
void FillFileMenu(ReliefWindow& solid, QtWindowHost& host, ZelkWindow& window,
                  ExportAction& exporter) {
    QMenu* menu = solid.FileMenu();
    QAction* close = menu->actions().value(0);
    auto* makeFace = new QAction(QString::fromUtf8(kMakeFaceMenuText), menu);
    QObject::connect(makeFace, &QAction::triggered, &solid,
                     [&host, &window, &solid] { ChoosePhotoAndMakeFace(host, window, &solid); });
    menu->insertAction(close, makeFace);
    menu->insertAction(close, exporter.Action());
    menu->insertSeparator(close);
}

}  // namespace

CZelkApp::CZelkApp(std::string startupFile) : m_strStartupFile(std::move(startupFile)) {}

bool CZelkApp::InitInstance() {
    QtWindowHost host;
    // The window logic holds the whole face model: far too big for the stack.
    auto dlg = std::make_unique<CZelkDlg>(host);
    ZelkWindow window(*dlg);
    host.Attach(window);

    // Undo and redo of the relief: window shortcuts on the main window.
    ReliefHistory history(*dlg);
    HistoryActions historyActions(history);
    historyActions.AttachTo(window);

    // The 3D view beside it, following the relief from the start.
    ReliefWindow solid(*dlg, &window);
    solid.AddToggleKey(window);
    ExportAction exporter(*dlg, &solid);
    FillFileMenu(solid, host, window, exporter);
    historyActions.AddTo(solid.EditMenu());

    // Pictures and models dropped on either window open as at start-up.
    AcceptPictureDrops(host, window, window);
    AcceptPictureDrops(host, window, solid);

    // Both run once the window's modal loop has started and the window is placed.
    QTimer::singleShot(0, &solid, [&solid, &window] { solid.ShowBeside(window); });
    if (!m_strStartupFile.empty()) {
        QTimer::singleShot(0, &window, [this, &host, &window] {
            OpenPicture(FromPath(m_strStartupFile), host, window);
        });
    }
    window.DoModal();
    return false;
}
