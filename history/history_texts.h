#pragma once

#include <optional>
#include <string>

#include "history/history_step.h"

// The Edit menu's texts for undo and redo: plain while there is nothing to
// undo or redo, else naming the step they would undo or redo.
namespace history_texts {

inline constexpr char kUndo[] = "元に戻す(&U)";
inline constexpr char kRedo[] = "やり直し(&R)";
inline constexpr char kUndoStep[] = "元に戻す(&U): ";
inline constexpr char kRedoStep[] = "やり直し(&R): ";

inline const char* StepName(StepKind kind) {
    switch (kind) {
        case StepKind::Raise: return "高低";
        case StepKind::Average: return "平均";
        case StepKind::Swap: return "画像の交換";
        case StepKind::Face: return "顔の形";
        case StepKind::Click: return "クリック";
    }
    return "";
}

inline std::string UndoText(std::optional<StepKind> next) {
    return next ? std::string(kUndoStep) + StepName(*next) : std::string(kUndo);
}

inline std::string RedoText(std::optional<StepKind> next) {
    return next ? std::string(kRedoStep) + StepName(*next) : std::string(kRedo);
}

}  // namespace history_texts
