#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

#include "history/depth_changes.h"
#include "history/picture_state.h"

class CZelkDlg;

// What the user did in one step, which also names it.
enum class StepKind : std::int8_t { Raise, Average, Swap };

// One step of the history. Of what it changed it keeps the side the window
// does not hold: the state before it while it is done, after it while it is
// undone. Undo and redo are both an exchange with the window.
struct HistoryStep {
    StepKind kind = StepKind::Raise;
    std::variant<DepthChanges, PictureState> other;

    // Takes the window to the other side of the step: the model, the source
    // bitmap's fields and the title. The views are left to the caller.
    void ExchangeWith(CZelkDlg& window);
    // Memory held, the object itself included.
    std::size_t Bytes() const;
};
