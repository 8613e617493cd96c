#pragma once

#include <functional>
#include <memory>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "platform/qt/application_setup.h"
#include "platform/qt/qt_window_host.h"
#include "platform/qt/zelk_window.h"
#include "ui/zelk_dlg.h"

// The desktop window over the window logic, initialised and shown as at
// start-up; the program folder is the build's, where the help files are.
struct WindowFixture {
    WindowFixture()
        : host(VORNEL_PROGRAM_DIR "/vornel"), dlg(std::make_unique<CZelkDlg>(host)), window(*dlg) {
        host.Attach(window);
        dlg->InitDialog();
        window.RefreshViews();
        window.show();
    }
    bool Shown() { return QTest::qWaitForWindowExposed(&window); }

    QtWindowHost host;
    std::unique_ptr<CZelkDlg> dlg;
    ZelkWindow window;
};

// The program's font and translations, once per test program.
inline void SetUpTestApplication() {
    static bool done = false;
    if (done) return;
    SetUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    done = true;
}

// Runs answer on the modal box that the next call opens, once it is up.
inline void WhenModalShown(std::function<void(QWidget*)> answer) {
    QTimer::singleShot(0, [answer] { answer(QApplication::activeModalWidget()); });
}
