#pragma once

#include <functional>

#include <QImage>
#include <QPoint>
#include <QWidget>

class ReliefRenderer;
class SolidView;

// Shows the 3D view's picture and hands the mouse and keys to it: left-drag
// turns, the wheel zooms, a double click returns to the front, the arrow keys
// turn by steps. Draws the picture again at every change and at every new
// size; paintEvent only copies it to the screen.
class SolidViewWidget : public QWidget {
    Q_OBJECT
public:
    // How a picture is drawn at a size in pixels: by default the view's own
    // Render; a test gives one that fails.
    using DrawPicture = std::function<const ReliefRenderer&(int width, int height)>;

    SolidViewWidget(SolidView& view, QWidget* parent, DrawPicture draw = {});

    // Draws the picture anew at the widget's size and schedules a repaint.
    // A drawing that fails is reported (RunGuarded) once, until one succeeds
    // again; meanwhile the view shows its last picture.
    void Redraw();
    // The picture as last drawn whole.
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SolidView& view_;
    DrawPicture draw_;
    QImage image_;
    QPoint lastDragPoint_;
    bool redrawFailed_ = false;
};
