#pragma once

#include <functional>

#include "model/relief_observer.h"

class ReliefDocument;
class ViewSurface;

// What a window system's repaint does to a picture on the screen: the pixels
// outside the range its own routine clears (the side section view's last
// row) take the clear colour again; the routine's redraw fills the rest. The
// surface's routine is not changed, only what it left there.
void EraseUncleared(ViewSurface& surface);

// Asks for a repaint of the main window after each change that can leave
// another relief's marks there (a preview, its Cancel, an undo or redo, an
// opened image or model, a face shape), so that the screen shows only the
// current relief. A sweep of the ellipse tool is left as it is drawn.
class RepaintAfterChanges : public ReliefObserver {
public:
    RepaintAfterChanges(ReliefDocument& document, std::function<void()> repaint);
    ~RepaintAfterChanges() override;
    RepaintAfterChanges(const RepaintAfterChanges&) = delete;
    RepaintAfterChanges& operator=(const RepaintAfterChanges&) = delete;

    void ReliefChanged(ReliefChange change) override;

private:
    ReliefDocument& document_;
    std::function<void()> repaint_;
};
