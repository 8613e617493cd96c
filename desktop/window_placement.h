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

// What a dialog of the 3D window must leave in sight: the 3D window always,
// the main window's pictures where the screen allows, the rest of the main
// window where it can.
struct DialogSurroundings {
    QRect relief;
    QRect main;
    QRect mainPictures;
};

// A dialog frame of this size (made smaller only where the screen is) at the
// place that covers, in this order of importance, the least of the 3D
// window, of the main window's pictures and of the main window; among equal
// places the one nearest the 3D window, then the one level with its top, then
// the leftmost. The places tried are beside, above and below either window
// and the screen's edges, each moved wholly onto the screen.
QRect PlaceDialog(const QRect& screen, const DialogSurroundings& around, const QSize& frame,
                  int gap);

// A remembered dialog frame is used again only while it is on some screen and
// clear of the 3D window.
bool MayReuseDialogPlace(const QRect& frame, const QRect& relief, const QList<QRect>& screens);

// A help window beside the window that asked: on its right, else on its left,
// else below, else above, wherever the frame fits whole; where none does, the
// side with the most room, the frame made smaller where the screen is and
// moved wholly onto it.
QRect PlaceBeside(const QRect& screen, const QRect& asker, const QSize& frame, int gap);

// A window of the wished frame size centred on centre, made smaller where it
// does not fit and moved wholly onto the screen.
QRect FitOnScreen(const QRect& screen, const QSize& frame, const QPoint& centre);
