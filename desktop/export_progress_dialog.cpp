#include "desktop/export_progress_dialog.h"

#include <atomic>
#include <exception>
#include <thread>

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include "export/export_progress.h"
#include "export/relief_export.h"
#include "mesh/photo_colours.h"

namespace {

constexpr char kTitle[] = "3Dデータの書き出し";
constexpr char kText[] = "書き出しています…";
constexpr char kCancel[] = "キャンセル";
constexpr int kSteps = 1000;
// How often the dialog looks at the worker: often enough for a smooth bar.
constexpr int kPollMs = 30;

}  // namespace

std::vector<FileContent> EncodeWithProgress(QWidget* parent, const ReliefView& relief,
                                            ExportFormat format, const ExportOptions& options,
                                            const std::string& path) {
    // The worker reads its own copy: the window may change the model meanwhile.
    const std::vector<FacePoint> points(relief.points.begin(), relief.points.end());
    ReliefView copy = relief;
    copy.points = points;
    copy.colors = {};
    copy.photo = {};
    // The height map has no colours: the photograph is read only for a solid.
    const std::vector<Rgb8> photo =
        format == ExportFormat::HeightMap ? std::vector<Rgb8>() : PhotoColours(relief);

    QProgressDialog progress(QString::fromUtf8(kText), QString::fromUtf8(kCancel), 0, kSteps,
                             parent);
    progress.setWindowTitle(QString::fromUtf8(kTitle));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    progress.show();

    std::atomic<double> done{0.0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::vector<FileContent> files;
    std::exception_ptr failure;
    QObject::connect(&progress, &QProgressDialog::canceled, [&] { cancelled = true; });

    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!cancelled) progress.setValue(static_cast<int>(done * kSteps));
        if (finished) loop.quit();
    });
    std::thread worker([&] {
        try {
            files = EncodeExport(copy, photo, format, options, path, [&](double part) {
                done = part;
                return !cancelled;
            });
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    // Polling starts after what is already queued, such as a click on キャンセル
    // the moment the dialog showed.
    QTimer::singleShot(0, &loop, [&] { poll.start(kPollMs); });
    loop.exec();
    worker.join();
    progress.hide();
    if (cancelled) throw ExportCancelled();
    if (failure) std::rethrow_exception(failure);
    return files;
}
