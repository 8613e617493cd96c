#pragma once

#include <functional>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "desktop/application_setup.h"
#include "desktop/qt_window_host.h"
#include "desktop/zelk_window.h"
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

// The program's settings in a folder of the test program's own, so that the
// user's stay untouched; Clear() empties them before each test.
class TestSettings {
public:
    bool Start() {
        if (!dir_.isValid()) return false;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        return true;
    }
    static void Clear() { QSettings(QStringLiteral("Vornel"), QStringLiteral("Vornel")).clear(); }

private:
    QTemporaryDir dir_;
};

// Owns the show watchers that have not acted yet.
inline QObject& PendingShowWatchers() {
    static QObject watchers;
    return watchers;
}

// Watches every widget of the application for the first window that matches
// being shown, and then runs act on it once the window's own event loop runs.
// It sees the show itself: no poll can miss the window or give up on it.
class ShowWatcher : public QObject {
public:
    ShowWatcher(std::function<QWidget*(QObject*)> match, std::function<void(QWidget*)> act)
        : QObject(&PendingShowWatchers()), match_(std::move(match)), act_(std::move(act)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || done_) return false;
        QWidget* window = match_(watched);
        if (window == nullptr || !window->isWindow()) return false;
        done_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, window, [window, act = act_] { act(window); });
        deleteLater();
        return false;
    }

private:
    std::function<QWidget*(QObject*)> match_;
    std::function<void(QWidget*)> act_;
    bool done_ = false;
};

// Runs act on the next window of type T that is shown (a dialog, a box).
template <typename T>
void WhenShown(std::function<void(T*)> act) {
    new ShowWatcher([](QObject* object) -> QWidget* { return qobject_cast<T*>(object); },
                    [act](QWidget* window) { act(static_cast<T*>(window)); });
}

// Runs answer on the next modal dialog or box that is shown, once it is up.
inline void WhenModalShown(std::function<void(QWidget*)> answer) {
    new ShowWatcher(
        [](QObject* object) -> QWidget* {
            auto* dialog = qobject_cast<QDialog*>(object);
            return dialog != nullptr && dialog->isModal() ? dialog : nullptr;
        },
        std::move(answer));
}

// Ends the watchers that have not acted, so that none acts in a later case.
inline void CancelShowWatchers() { qDeleteAll(PendingShowWatchers().findChildren<ShowWatcher*>()); }

// A case's limit: once it passes, every modal window still open is rejected
// (so that nothing waits for ever) and Expired() tells the case to fail.
class ModalDeadline {
public:
    static constexpr int kLimitMs = 60000;
    static constexpr int kSweepMs = 50;

    ModalDeadline() {
        QObject::connect(&sweep_, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QObject::connect(&limit_, &QTimer::timeout, [this] {
            expired_ = true;
            sweep_.start(kSweepMs);
        });
        limit_.setSingleShot(true);
        limit_.start(kLimitMs);
    }
    bool Expired() const { return expired_; }

private:
    QTimer limit_;
    QTimer sweep_;
    bool expired_ = false;
};

// The deadline of each case of a test program that waits for dialogs: Start()
// in init(), and Stop() in cleanup(), false when a dialog was still waiting.
class CaseDeadline {
public:
    void Start() { deadline_ = std::make_unique<ModalDeadline>(); }
    bool Stop() {
        CancelShowWatchers();
        const bool expired = deadline_->Expired();
        deadline_.reset();
        return !expired;
    }

private:
    std::unique_ptr<ModalDeadline> deadline_;
};
