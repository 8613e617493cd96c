#include "app/zelk_app.h"

#include <memory>

#include <QFile>
#include <QTimer>

#include "app/startup_file.h"
#include "platform/qt/photo_to_face.h"
#include "platform/qt/qt_window_host.h"
#include "platform/qt/relief_window.h"
#include "platform/qt/zelk_window.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

namespace {

// A file named at start-up: a model opens as if chosen in 立体画像を開く; a
// bitmap 画像を開く accepts opens as if chosen there; any other picture goes
// through the crop dialog first.
void OpenStartupFile(const std::string& path, QtWindowHost& host, ZelkWindow& window) {
    const int command = StartupCommandFor(path);
    if (command == ids::kOpenModel) {
        host.QueueFileDialogAnswer(path);
        window.Command(command);
        return;
    }
    OpenPicture(QFile::decodeName(QByteArray::fromStdString(path)), host, window);
}

}  // namespace

CZelkApp::CZelkApp(std::string startupFile) : m_strStartupFile(std::move(startupFile)) {}

bool CZelkApp::InitInstance() {
    QtWindowHost host;
    // The window logic holds the whole face model: far too big for the stack.
    auto dlg = std::make_unique<CZelkDlg>(host);
    ZelkWindow window(*dlg);
    host.Attach(window);
    AcceptPictureDrops(host, window);
    // The 3D view beside it, following the relief from the start.
    ReliefWindow solid(*dlg, &window);
    solid.AddToggleKey(window);
    // Both run once the window's modal loop has started and the window is placed.
    QTimer::singleShot(0, &solid, [&solid, &window] { solid.ShowBeside(window); });
    if (!m_strStartupFile.empty()) {
        QTimer::singleShot(0, &window, [this, &host, &window] {
            OpenStartupFile(m_strStartupFile, host, window);
        });
    }
    window.DoModal();
    return false;
}
