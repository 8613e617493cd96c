/*
 * Paints a view surface from a private copy of its pixels, so a repaint never touches the surface.
 * Refresh compares generation numbers and copies only when they differ; the constructor makes the
 * first copy itself.
 */
#include "desktop/pixel_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "views/view_surface.h"

PixelView::PixelView(const ViewSurface& surface, QWidget* parent)
    : QWidget(parent),
      surface_(surface),
      image_(surface.Width(), surface.Height(), QImage::Format_RGB32) {
    // The size is read once, here and for image_; CopySurface relies on the surface keeping it.
    setFixedSize(surface.Width(), surface.Height());
    // Every pixel is painted, and clicks belong to the window's client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    CopySurface();
}

void PixelView::Refresh() {
    if (surface_.Generation() == shownGeneration_) return;
    CopySurface();
    update();
}

void PixelView::CopySurface() {
    const ColorRef* pixels = surface_.Pixels();
    for (int y = 0; y < image_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < image_.width(); ++x) {
            // Rows follow one another without gaps: at width 100, x 5 in row 2 is pixel 205.
            const ColorRef color = pixels[y * surface_.Width() + x];
            line[x] = qRgb(RedOf(color), GreenOf(color), BlueOf(color));
        }
    }
    shownGeneration_ = surface_.Generation();
}

void PixelView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}
