#include "app/zelk_app.h"

#include <memory>

#include <QTimer>

#include "history/relief_history.h"
#include "platform/qt/history_actions.h"
#include "platform/qt/qt_window_host.h"
#include "platform/qt/zelk_window.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

CZelkApp::CZelkApp(std::string startupImage) : m_strStartupImage(std::move(startupImage)) {}

bool CZelkApp::InitInstance() {
    QtWindowHost host;
    // The window logic holds the whole face model: far too big for the stack.
    auto dlg = std::make_unique<CZelkDlg>(host);
    ZelkWindow window(*dlg);
    host.Attach(window);
    // Undo and redo of the relief: window shortcuts here, the Edit menu elsewhere.
    ReliefHistory history(*dlg);
    HistoryActions historyActions(history);
    historyActions.AttachTo(window);
    if (!m_strStartupImage.empty()) {
        host.QueueFileDialogAnswer(m_strStartupImage);
        // Runs once the window's modal loop has started.
        QTimer::singleShot(0, &window, [&window] { window.Command(ids::kOpenImage); });
    }
    window.DoModal();
    return false;
}
