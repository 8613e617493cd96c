/*
 * Passes the path of one usable file dropped on a widget to a handler. An event filter on the
 * target checks the drag's entry and the drop itself with DroppedFile, and accepts the event only
 * when that gives a path. The handler is then started from a zero-delay timer, after the drop
 * event has returned.
 */
#include "desktop/file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include "desktop/action_guard.h"
#include "desktop/picture_files.h"

namespace {

// Watches the target's drag and drop events; lives as the target's child.
class FileDropFilter : public QObject {
public:
    FileDropFilter(QWidget& target, std::function<void(const QString&)> handler)
        : QObject(&target), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DragEnter) {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            if (DroppedFile(*enter->mimeData())) enter->acceptProposedAction();
            // Handled whether accepted or not, so the target's own drag code never sees the event.
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::optional<QString> path = DroppedFile(*drop->mimeData());
            if (!path) return true;
            drop->acceptProposedAction();
            // The handler runs dialogs: not inside the drop, which the source waits for.
            QTimer::singleShot(0, this, [this, file = *path] {
                // The timer is bound to this filter, a child of the target: when the target is
                // destroyed first, the pending call goes with it.
                RunGuarded(qobject_cast<QWidget*>(parent()), [this, &file] { handler_(file); });
            });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QString&)> handler_;
};

}  // namespace

void AcceptFileDrops(QWidget& target, std::function<void(const QString&)> handler) {
    target.setAcceptDrops(true);
    target.installEventFilter(new FileDropFilter(target, std::move(handler)));
}
