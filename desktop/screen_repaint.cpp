/*
 * Supports a full repaint of the main window's pictures: one function clears the pixels outside a
 * surface's own clearing range, the other decides by the kind of change.
 */
#include "desktop/screen_repaint.h"

#include "views/view_surface.h"

void EraseUncleared(ViewSurface& surface) {
    // ClearRight and ClearBottom are inclusive: with ClearRight 99, column 100 is the first one
    // erased.
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if ((x > surface.ClearRight() || y > surface.ClearBottom()) &&
                surface.GetPixel(x, y) != surface.ClearColor())
                surface.SetPixel(x, y, surface.ClearColor());
}

bool MayLeaveOtherMarks(ReliefChange change) {
    switch (change) {
        case ReliefChange::Replaced:
        case ReliefChange::Restored:
        case ReliefChange::FaceShaped:
        case ReliefChange::Previewed: return true;
        case ReliefChange::Shaped:
        case ReliefChange::Swapped: return false;
    }
    return false;
}
