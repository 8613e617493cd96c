#pragma once

#include <QSize>

class QWidget;

// What the window manager adds around a window (borders, title bar). Before
// the window is framed for the first time it is not known on X11: a typical
// frame is assumed there, which with no window manager only leaves some
// room to spare.
QSize FrameExtra(const QWidget& window);
