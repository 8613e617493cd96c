#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

#include "history/depth_changes.h"
#include "history/picture_state.h"
#include "model/relief_snapshot.h"

// What the user did in one step, which also names it. A click of an ellipse
// picked in part is not a step, but undo takes it back first.
enum class StepKind : std::int8_t { Raise, Average, Swap, Face, Click };

// One step of the history. Of what it changed it keeps the side the window
// does not hold: the state before it while it is done, after it while it is
// undone. Undo and redo are both an exchange with a snapshot of the window.
struct HistoryStep {
    StepKind kind = StepKind::Raise;
    std::variant<DepthChanges, PictureState> other;

    // Takes the snapshot to the other side of the step.
    void ExchangeWith(ReliefSnapshot& snapshot);
    // Memory held, the object itself included.
    std::size_t Bytes() const;
};
