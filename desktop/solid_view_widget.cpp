/*
 * Shows a rendered picture of the solid and passes mouse, wheel and arrow keys on to the
 * SolidView. The input handlers change only the view; a new picture comes from Redraw, called by
 * the owning window or on a resize. Redraw keeps a copy in image_, and paintEvent paints from that
 * without rendering.
 */
#include "desktop/solid_view_widget.h"

#include <exception>
#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "desktop/action_guard.h"
#include "glue/solid_view.h"

namespace {

constexpr char kOpenHint[] =
    "本体の ファイル → 画像を開く で顔の画像を開くか、写真をここにドロップしてください";
const QColor kHintColour(225, 225, 225);
constexpr int kHintMargin = 16;

}  // namespace

SolidViewWidget::SolidViewWidget(SolidView& view, QWidget* parent, DrawPicture draw)
    : QWidget(parent), view_(view), draw_(std::move(draw)) {
    // Without a drawing function from the caller, the view renders the picture itself.
    if (!draw_)
        draw_ = [this](int width, int height) -> const ReliefRenderer& {
            return view_.Render(width, height);
        };
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void SolidViewWidget::Redraw() {
    const qreal ratio = devicePixelRatioF();
    // Rendered in device pixels: at a ratio of 1.5, a widget 400 wide gets a picture 600 wide.
    // Setting the ratio on the image below makes it cover 400 again.
    const int width = qRound(this->width() * ratio);
    const int height = qRound(this->height() * ratio);
    QImage drawn;
    const auto draw = [&] {
        // A picture of width 0 leaves drawn null, which paintEvent shows as black. The row length
        // is passed because the rows are packed: 101 pixels take 303 bytes, where QImage would
        // otherwise expect 304.
        const ReliefRenderer& picture = draw_(width, height);
        // A copy: the renderer's pixels may be half drawn when a later
        // drawing fails, and the view keeps its last whole picture then.
        if (picture.Width() != 0)
            drawn = QImage(picture.Pixels().data(), picture.Width(), picture.Height(),
                           3 * picture.Width(), QImage::Format_RGB888)
                        .copy();
    };
    // A failure is told once, not at every redraw that fails the same way.
    bool ok = true;
    // The first failure goes through RunGuarded; while failures go on, they are caught here
    // silently. One success resets the flag, so a later failure is told again.
    if (!redrawFailed_) {
        ok = RunGuarded(this, draw);
    } else {
        try {
            draw();
        } catch (const std::exception&) {
            ok = false;
        }
    }
    redrawFailed_ = !ok;
    if (ok) {
        image_ = std::move(drawn);
        image_.setDevicePixelRatio(ratio);
    }
    update();
}

void SolidViewWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (image_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(QPoint(0, 0), image_);
    if (view_.HasRelief()) return;
    painter.setPen(kHintColour);
    painter.drawText(rect().adjusted(kHintMargin, kHintMargin, -kHintMargin, -kHintMargin),
                     Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(kOpenHint));
}

void SolidViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hidden window draws when it shows again.
    if (isVisible()) Redraw();
}

void SolidViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) lastDragPoint_ = event->position().toPoint();
}

void SolidViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const QPoint point = event->position().toPoint();
    // Counted from the previous event, not from the press: a press at x 100 followed by moves to
    // 103 and 107 drags by 3, then by 4.
    const QPoint moved = point - lastDragPoint_;
    lastDragPoint_ = point;
    if (!moved.isNull()) view_.Drag(moved.x(), moved.y());
}

void SolidViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) view_.ReturnToFront();
}

void SolidViewWidget::wheelEvent(QWheelEvent* event) { view_.Wheel(event->angleDelta().y()); }

void SolidViewWidget::keyPressEvent(QKeyEvent* event) {
    // Arrows with Shift, Ctrl or Alt do not turn the solid; the base class leaves them for the
    // parent widget.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Left: view_.Step(ViewControls::Arrow::Left); return;
        case Qt::Key_Right: view_.Step(ViewControls::Arrow::Right); return;
        case Qt::Key_Up: view_.Step(ViewControls::Arrow::Up); return;
        case Qt::Key_Down: view_.Step(ViewControls::Arrow::Down); return;
        default: QWidget::keyPressEvent(event);
    }
}
