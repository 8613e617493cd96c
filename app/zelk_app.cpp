#include "app/zelk_app.h"

#include <QTimer>

#include "app/program_windows.h"
#include "desktop/file_names.h"
#include "desktop/photo_to_face.h"
#include "face/landmark_model_loader.h"

namespace {

// The landmark model (95 MB, about 0.75 s) loads on its own thread once the
// windows have shown, so that the first "顔の形を付ける" opens with its
// markers on the face without slowing the start.
constexpr int kModelLoadAfterShowMs = 300;

}  // namespace

CZelkApp::CZelkApp(std::string startupFile) : m_strStartupFile(std::move(startupFile)) {}

bool CZelkApp::InitInstance() {
    ProgramWindows windows;
    // Placed before the main window shows, so that it shows where it belongs.
    windows.solid.PlaceWithMainWindow(windows.window);

    // Both run once the window's modal loop has started and the window is shown.
    QTimer::singleShot(0, &windows.solid, [&windows] { windows.solid.ShowBeside(windows.window); });
    QTimer::singleShot(kModelLoadAfterShowMs, &windows.window,
                       [] { LandmarkModelLoader::Shared().Start(); });
    if (!m_strStartupFile.empty()) {
        QTimer::singleShot(0, &windows.window, [this, &windows] {
            OpenPicture(FromPath(m_strStartupFile), windows.host, windows.window);
        });
    }
    windows.window.DoModal();
    return false;
}
