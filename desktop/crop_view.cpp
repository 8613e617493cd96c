/*
 * Draws a photograph with a crop frame over it and turns mouse events into calls on the CropFrame.
 * The frame works in full-size photograph positions, the mouse in widget pixels; DisplayScale and
 * Origin link the two and are worked out anew from the widget's size at each call. The frame
 * belongs to the caller, is shared by reference and must outlive the widget. frameChanged tells
 * listeners when a drag has really altered it.
 */
#include "desktop/crop_view.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kMinimumSide = 240;
// The photograph is kept at most this large for drawing: resizing the window
// then scales a screenful, not the whole photograph.
constexpr int kDisplaySide = 2048;
constexpr double kGripReachPixels = 8;  // how near a corner a press takes it
constexpr int kHandleSide = 7;
const QColor kShade(0, 0, 0, 128);  // over the part left out

// Opposite corners share a cursor because they stretch the frame along the same diagonal.
Qt::CursorShape CursorFor(CropFrame::Grip grip) {
    switch (grip) {
        case CropFrame::Grip::TopLeft:
        case CropFrame::Grip::BottomRight: return Qt::SizeFDiagCursor;
        case CropFrame::Grip::TopRight:
        case CropFrame::Grip::BottomLeft: return Qt::SizeBDiagCursor;
        case CropFrame::Grip::Inside: return Qt::SizeAllCursor;
        case CropFrame::Grip::None: break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

CropView::CropView(QImage photo, PixelSize fullSize, CropFrame& frame, QWidget* parent)
    : QWidget(parent), photo_(std::move(photo)), fullSize_(fullSize), frame_(frame) {
    // Only the drawing copy shrinks; fullSize_ stays, so frame positions are unaffected. A 6000 x
    // 4000 photograph is kept as 2048 x 1365.
    if (photo_.width() > kDisplaySide || photo_.height() > kDisplaySide)
        photo_ = photo_.scaled(kDisplaySide, kDisplaySide, Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    setMinimumSize(kMinimumSide, kMinimumSide);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without tracking, moves arrive only while a button is down, and the cursor would not change
    // on hovering over a grip.
    setMouseTracking(true);
}

// The smaller ratio makes the whole photograph fit: 3000 x 4000 in a 600 x 400 widget gives
// min(0.2, 0.1) = 0.1. Neither side of fullSize_ may be 0, as both are divisors.
double CropView::DisplayScale() const {
    return std::min(static_cast<double>(width()) / fullSize_.width,
                    static_cast<double>(height()) / fullSize_.height);
}

// Centres the photograph by halving the space left over: at scale 0.1 in that 600 x 400 widget it
// is 300 wide, so it starts at (150, 0).
QPointF CropView::Origin() const {
    const double scale = DisplayScale();
    return QPointF((width() - fullSize_.width * scale) / 2,
                   (height() - fullSize_.height * scale) / 2);
}

QPointF CropView::WidgetPoint(PicturePoint point) const {
    return Origin() + QPointF(point.x, point.y) * DisplayScale();
}

// The inverse of WidgetPoint: with origin (150, 0) and scale 0.1, widget point (200, 50) becomes
// (500, 500). Points beside the photograph give positions outside it; they are not clamped here.
PicturePoint CropView::ToPicture(QPointF widgetPoint) const {
    const QPointF inPicture = (widgetPoint - Origin()) / DisplayScale();
    return PicturePoint{inPicture.x(), inPicture.y()};
}

// Keeps corners equally easy to grab at any scale: at 0.1, 8 widget pixels are 80 photograph
// pixels.
double CropView::GripReach() const { return kGripReachPixels / DisplayScale(); }

void CropView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize fitted(static_cast<int>(fullSize_.width * DisplayScale()),
                       static_cast<int>(fullSize_.height * DisplayScale()));
    // Scales from photo_ and not from the last shown_, so repeated resizing does not add blur. A
    // very narrow photograph could round down to 0 pixels, hence the minimum of 1 x 1.
    shown_ = QPixmap::fromImage(photo_.scaled(fitted.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation));
}

void CropView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPointF origin = Origin();
    painter.drawPixmap(origin, shown_);

    const PixelRect& rect = frame_.Rect();
    const QRectF frame(WidgetPoint({static_cast<double>(rect.x), static_cast<double>(rect.y)}),
                       WidgetPoint({static_cast<double>(rect.x + rect.width),
                                    static_cast<double>(rect.y + rect.height)}));
    // Both rectangles go into one path: under the default odd-even rule the area they share is
    // left unfilled, so the shade covers only what lies outside the frame.
    QPainterPath outside;
    outside.addRect(QRectF(origin, shown_.size()));
    outside.addRect(frame);
    painter.fillPath(outside, kShade);

    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1));
    // Set only after the frame's outline is drawn; earlier, the brush would fill the frame and
    // hide the picture.
    painter.setBrush(Qt::white);
    for (const QPointF corner :
         {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
        painter.drawRect(QRectF(corner - QPointF(kHandleSide / 2.0, kHandleSide / 2.0),
                                QSizeF(kHandleSide, kHandleSide)));
}

void CropView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    ShowCursorFor(frame_.Press(ToPicture(event->position()), GripReach()));
}

void CropView::mouseMoveEvent(QMouseEvent* event) {
    const PicturePoint point = ToPicture(event->position());
    // With no grip held the move is mere hovering, and only the cursor follows it.
    if (frame_.Held() == CropFrame::Grip::None) {
        ShowCursorFor(frame_.GripAt(point, GripReach()));
        return;
    }
    const PixelRect before = frame_.Rect();
    frame_.Drag(point);
    // A drag may leave the rectangle as it was; then there is neither a repaint nor a signal.
    if (frame_.Rect() == before) return;
    update();
    emit frameChanged();
}

void CropView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    frame_.Release();
    // The pointer may have ended away from the grip it held, so the cursor is chosen afresh.
    ShowCursorFor(frame_.GripAt(ToPicture(event->position()), GripReach()));
}

void CropView::ShowCursorFor(CropFrame::Grip grip) { setCursor(CursorFor(grip)); }
