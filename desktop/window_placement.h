#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the windows go on the screen. Pure rules over rectangles: every size
// and place is a frame's (title bar and borders included), every screen is its
// available area (without panels and task bars).

// The main window and the 3D window at first start.
struct WindowPair {
    QRect main;
    QRect relief;
};

// The main window keeps its size; the 3D window wishes reliefFrame and may
// shrink to smallestRelief, never below. Side by side as a pair centred on
// the screen when both fit; else the 3D window beside the main window at a
// smaller width or below it at a smaller height, whichever leaves it larger;
// where neither fits, the main window at the screen's top left and the 3D
// window at its smallest in the opposite corner, covering as little of it as
// the screen allows.
WindowPair PlacePair(const QRect& screen, const QSize& mainFrame, const QSize& reliefFrame,
                     const QSize& smallestRelief, int gap);

// Whether a remembered frame still shows enough on one of the screens to be
// grabbed and moved; one on a monitor that is gone does not.
bool IsOnSomeScreen(const QRect& frame, const QList<QRect>& screens);

// A window of the wished frame size centred on centre, made smaller where it
// does not fit and moved wholly onto the screen.
QRect FitOnScreen(const QRect& screen, const QSize& frame, const QPoint& centre);
