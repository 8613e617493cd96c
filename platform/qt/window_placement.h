#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a second window of the given frame size goes beside the main window's
// frame on a screen's free area: to the right of it and level with its top;
// where that leaves the screen, to its left; where neither fits, as far right
// as the screen allows (over part of the main window). Never above or left of
// the screen's free area.
QPoint PlaceBeside(const QRect& mainFrame, const QSize& frame, const QRect& screen, int gap);
