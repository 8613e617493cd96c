#pragma once

#include <cstdint>

// What happened to the relief or its colours.
enum class ReliefChange : std::int8_t {
    Replaced,    // an image or a model was opened (or a failed command left it changed)
    Shaped,      // an accepted third click: the whole sweep, raise or average
    Swapped,     // another photograph of the same size under the relief
    Restored,    // an undo or redo brought back the relief and colours of another moment
    FaceShaped,  // the depths were replaced by a face shape in one step
    Previewed,   // depths shown for a moment (a dialog's live preview); not a step
};

// Told by the window logic about changes to the relief, so that the 3D view,
// the history and other additions follow it without the logic knowing them.
class ReliefObserver {
public:
    virtual ~ReliefObserver() = default;
    // Right before the first change; a change that fails with a file error is
    // followed by ReliefChanged(Replaced).
    virtual void ReliefChanging(ReliefChange /*change*/) {}
    // After the change, with every view of the main window drawn.
    virtual void ReliefChanged(ReliefChange change) = 0;
    // The turn of the main window's front view changed.
    virtual void AnglesChanged() {}
    // The relief was written to a model file (saved under a name or overwritten).
    virtual void ModelSaved() {}
};
