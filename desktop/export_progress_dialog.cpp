#include "desktop/export_progress_dialog.h"

#include <atomic>
#include <exception>
#include <thread>

#include <QEventLoop>
#include <QFontMetrics>
#include <QProgressDialog>
#include <QTimer>

#include "export/export_progress.h"
#include "export/relief_export.h"

namespace {

constexpr char kTitle[] = "3Dデータの書き出し";
constexpr char kText[] = "書き出しています…";
constexpr char kCancel[] = "キャンセル";
constexpr int kSteps = 1000;
// How often the dialog looks at the worker: often enough for a smooth bar.
constexpr int kPollMs = 30;
// Room beside the title for the window's own buttons, in title widths.
constexpr double kTitleRoom = 2.0;

}  // namespace

void ExportWithProgress(QWidget* parent, const ExportJob& job) {
    QProgressDialog progress(QString::fromUtf8(kText), QString::fromUtf8(kCancel), 0, kSteps,
                             parent);
    progress.setWindowTitle(QString::fromUtf8(kTitle));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    // Wide enough that the window's frame shows the title whole.
    progress.setMinimumWidth(static_cast<int>(
        QFontMetrics(progress.font()).horizontalAdvance(QString::fromUtf8(kTitle)) *
        kTitleRoom));
    progress.setValue(0);
    progress.show();

    std::atomic<double> done{0.0};
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    QEventLoop loop;
    QTimer poll;
    {
        // Joined when this scope ends, whatever ends it; a stop it has not
        // heard yet is asked for first.
        std::jthread worker([&](std::stop_token cancel) {
            try {
                ExportRelief(job, [&](double part) { done = part; }, cancel);
            } catch (...) {
                failure = std::current_exception();
            }
            finished = true;
        });
        const QMetaObject::Connection cancelling = QObject::connect(
            &progress, &QProgressDialog::canceled, [&worker] { worker.request_stop(); });
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!worker.get_stop_token().stop_requested())
                progress.setValue(static_cast<int>(done * kSteps));
            if (finished) loop.quit();
        });
        // Polling starts after what is already queued, such as a click on
        // キャンセル the moment the dialog showed.
        QTimer::singleShot(0, &loop, [&] { poll.start(kPollMs); });
        loop.exec();
        poll.stop();
        QObject::disconnect(cancelling);
    }
    progress.hide();
    if (failure) std::rethrow_exception(failure);
}
