#include "desktop/screen_repaint.h"

#include "model/relief_document.h"
#include "views/view_surface.h"

void EraseUncleared(ViewSurface& surface) {
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if ((x > surface.ClearRight() || y > surface.ClearBottom()) &&
                surface.GetPixel(x, y) != surface.ClearColor())
                surface.SetPixel(x, y, surface.ClearColor());
}

RepaintAfterChanges::RepaintAfterChanges(ReliefDocument& document, std::function<void()> repaint)
    : document_(document), repaint_(std::move(repaint)) {
    document_.AddObserver(*this);
}

RepaintAfterChanges::~RepaintAfterChanges() { document_.RemoveObserver(*this); }

void RepaintAfterChanges::ReliefChanged(ReliefChange change) {
    switch (change) {
        case ReliefChange::Replaced:
        case ReliefChange::Restored:
        case ReliefChange::FaceShaped:
        case ReliefChange::Previewed: repaint_(); break;
        case ReliefChange::Shaped:
        case ReliefChange::Swapped: break;
    }
}
