#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

#include "history/depth_changes.h"
#include "history/history_step.h"
#include "history/picture_state.h"
#include "ui/relief_observer.h"

class CZelkDlg;

// Undo and redo of the steps that change the relief: each accepted ellipse
// (the whole sweep) and each image swap. It follows the window through the
// relief notifications, keeps only what each step changed, and drops the
// oldest steps beyond its memory cap. Opening an image or a model starts it
// afresh, as does any change it did not see begin. It must not outlive the
// window it follows.
class ReliefHistory : public ReliefObserver {
public:
    static constexpr std::size_t kDefaultCapBytes = std::size_t{64} << 20;

    explicit ReliefHistory(CZelkDlg& window, std::size_t capBytes = kDefaultCapBytes);
    ~ReliefHistory() override;
    ReliefHistory(const ReliefHistory&) = delete;
    ReliefHistory& operator=(const ReliefHistory&) = delete;

    // The step an undo or a redo would take back or do again; nothing when
    // there is none.
    std::optional<StepKind> NextUndo() const;
    std::optional<StepKind> NextRedo() const;
    bool CanUndo() const { return NextUndo().has_value(); }
    bool CanRedo() const { return NextRedo().has_value(); }

    // Each first abandons an ellipse picked in part, then puts the model,
    // the source bitmap's fields and the title back as they were before (undo)
    // or after (redo) the step, draws every view again and tells the window's
    // observers (ReliefChange::Restored). Nothing happens when there is no
    // step to undo or redo. A file error is reported by the window.
    void Undo();
    void Redo();

    // Called after every change of what can be undone or redone.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    std::size_t Bytes() const { return bytes_; }
    // Oldest steps dropped for the cap since the history last started afresh.
    std::size_t DroppedSteps() const { return dropped_; }

    void ReliefChanging(ReliefChange change) override;
    void ReliefChanged(ReliefChange change) override;

private:
    void Replay(bool undo);
    void Record(HistoryStep step);
    void StartAfresh();
    void Changed();

    CZelkDlg& window_;
    std::size_t capBytes_;
    std::deque<HistoryStep> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
    std::size_t bytes_ = 0;
    std::size_t dropped_ = 0;
    std::optional<ReliefChange> announced_;  // a change that began and has not ended
    DepthRecorder depths_;
    PictureState pictureBefore_;
    std::function<void()> onChange_;
};
