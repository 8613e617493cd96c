#include "app/zelk_app.h"

#include <memory>

#include <QFile>
#include <QTimer>

#include "platform/qt/photo_to_face.h"
#include "platform/qt/qt_window_host.h"
#include "platform/qt/zelk_window.h"
#include "ui/zelk_dlg.h"

namespace {

// A picture named at start-up: a bitmap "画像を開く(&O)" accepts opens as if
// chosen there; any other picture goes through the crop dialog first.
void OpenStartupPicture(const std::string& path, QtWindowHost& host, ZelkWindow& window) {
    OpenPicture(QFile::decodeName(QByteArray::fromStdString(path)), host, window);
}

}  // namespace

CZelkApp::CZelkApp(std::string startupImage) : m_strStartupImage(std::move(startupImage)) {}

bool CZelkApp::InitInstance() {
    QtWindowHost host;
    // The window logic holds the whole face model: far too big for the stack.
    auto dlg = std::make_unique<CZelkDlg>(host);
    ZelkWindow window(*dlg);
    host.Attach(window);
    AcceptPictureDrops(host, window);
    if (!m_strStartupImage.empty()) {
        // Runs once the window's modal loop has started.
        QTimer::singleShot(0, &window, [this, &host, &window] {
            OpenStartupPicture(m_strStartupImage, host, window);
        });
    }
    window.DoModal();
    return false;
}
