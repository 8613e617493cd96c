#include "app/zelk_app.h"

#include <memory>

#include <QTimer>

#include "app/startup_file.h"
#include "platform/qt/qt_window_host.h"
#include "platform/qt/relief_window.h"
#include "platform/qt/zelk_window.h"
#include "ui/zelk_dlg.h"

CZelkApp::CZelkApp(std::string startupFile) : m_strStartupFile(std::move(startupFile)) {}

bool CZelkApp::InitInstance() {
    QtWindowHost host;
    // The window logic holds the whole face model: far too big for the stack.
    auto dlg = std::make_unique<CZelkDlg>(host);
    ZelkWindow window(*dlg);
    host.Attach(window);
    // The 3D view beside it, following the relief from the start.
    ReliefWindow solid(*dlg, &window);
    solid.AddToggleKey(window);
    // Both run once the window's modal loop has started and the window is placed.
    QTimer::singleShot(0, &solid, [&solid, &window] { solid.ShowBeside(window); });
    if (!m_strStartupFile.empty()) {
        host.QueueFileDialogAnswer(m_strStartupFile);
        const int command = StartupCommandFor(m_strStartupFile);
        QTimer::singleShot(0, &window, [&window, command] { window.Command(command); });
    }
    window.DoModal();
    return false;
}
