#pragma once

#include <cstdint>

#include <QImage>
#include <QWidget>

class ViewSurface;

// Shows one view surface of the window logic 1:1. The picture is copied only
// when the surface has changed; paintEvent just puts the copy on screen.
class PixelView : public QWidget {
    Q_OBJECT
public:
    PixelView(const ViewSurface& surface, QWidget* parent);

    // Copies the surface when it changed since the last copy and schedules a
    // repaint of the widget (never of the window: no expose follows).
    void Refresh();
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CopySurface();

    const ViewSurface& surface_;
    QImage image_;
    std::uint64_t shownGeneration_ = 0;
};
