#pragma once

#include "model/relief_observer.h"

class ViewSurface;

// What a window system's repaint does to a picture on the screen: the pixels
// outside the range its own routine clears (the side section view's last
// row) take the clear colour again; the routine's redraw fills the rest. The
// surface's routine is not changed, only what it left there.
void EraseUncleared(ViewSurface& surface);

// Whether a change can leave another relief's marks on the main window's
// pictures (a preview, its Cancel, an undo or redo, an opened image or
// model, a face shape), so that a repaint must follow for the screen to show
// only the current relief. A sweep of the ellipse tool is left as it is drawn.
bool MayLeaveOtherMarks(ReliefChange change);
