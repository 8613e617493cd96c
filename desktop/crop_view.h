#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "photo/crop_frame.h"

// The photograph fitted into the widget with the crop frame over it. Mouse
// events become calls on the CropFrame; the widget only draws.
class CropView : public QWidget {
    Q_OBJECT
public:
    // photo: the decoded pixels; frame: positions in the photograph's full
    // size, which the pixels may show reduced.
    CropView(QImage photo, PixelSize fullSize, CropFrame& frame, QWidget* parent = nullptr);

    // Where a photograph position shows in the widget.
    QPointF WidgetPoint(PicturePoint point) const;

signals:
    void frameChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Widget pixels per photograph pixel, and where the photograph starts.
    double DisplayScale() const;
    QPointF Origin() const;
    PicturePoint ToPicture(QPointF widgetPoint) const;
    double GripReach() const;
    void ShowCursorFor(CropFrame::Grip grip);

    QImage photo_;  // for drawing only
    PixelSize fullSize_;
    CropFrame& frame_;
    QPixmap shown_;  // the photograph at the widget's scale
};
