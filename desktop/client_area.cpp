/*
 * Passes left presses to a callback and accepts presses of other buttons too, so none travels on
 * to the parent widget.
 */
#include "desktop/client_area.h"

#include <QMouseEvent>

ClientArea::ClientArea(std::function<void()> onLeftPress, QWidget* parent)
    : QWidget(parent), onLeftPress_(std::move(onLeftPress)) {}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) onLeftPress_();
    event->accept();
}
