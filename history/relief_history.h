#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "history/depth_changes.h"
#include "history/history_step.h"
#include "history/picture_state.h"
#include "model/listeners.h"
#include "model/relief_document.h"

// Undo and redo of the steps that change the relief: each accepted ellipse
// (the whole sweep), each image swap and each face shape. It follows the window through the
// relief notifications, keeps only what each step changed, and drops the
// oldest steps beyond its memory cap. Opening an image or a model starts it
// afresh, as does any change it did not see begin. It must not outlive the
// window it follows.
class ReliefHistory : public ReliefObserver {
public:
    static constexpr std::size_t kDefaultCapBytes = std::size_t{64} << 20;

    explicit ReliefHistory(ReliefDocument& window, std::size_t capBytes = kDefaultCapBytes);
    ~ReliefHistory() override;
    ReliefHistory(const ReliefHistory&) = delete;
    ReliefHistory& operator=(const ReliefHistory&) = delete;

    // What an undo or a redo would take back or do again: a click of an
    // ellipse picked in part comes before the steps for undo. Nothing when
    // there is none.
    std::optional<StepKind> NextUndo() const;
    std::optional<StepKind> NextRedo() const;
    bool CanUndo() const { return NextUndo().has_value(); }
    bool CanRedo() const { return NextRedo().has_value(); }

    // Undo first takes back the last click of an ellipse picked in part, if
    // any, and does nothing else. Otherwise (and redo always, after
    // abandoning such clicks) it puts the model, the photograph, the source
    // bitmap's fields, the grid state and the title back as they were before
    // (undo) or after (redo) the step, draws every view again and tells the
    // window's observers (ReliefChange::Restored). Nothing happens when there
    // is nothing to undo or redo. A file error is reported by the window.
    void Undo();
    void Redo();

    // Called after every change of what can be undone or redone; any number
    // may listen.
    Listeners::Id Subscribe(std::function<void()> onChange) {
        return listeners_.Add(std::move(onChange));
    }
    void Unsubscribe(Listeners::Id id) { listeners_.Remove(id); }

    std::size_t Bytes() const { return bytes_; }
    // Oldest steps dropped for the cap since the history last started afresh.
    std::size_t DroppedSteps() const { return dropped_; }

    void ReliefChanging(ReliefChange change) override;
    void ReliefChanged(ReliefChange change) override;

private:
    void Replay(bool undo);
    bool HasStepToUndo() const { return done_ > 0; }
    bool HasStepToRedo() const { return done_ < steps_.size(); }
    void Record(HistoryStep step);
    void StartAfresh();
    void Changed();

    ReliefDocument& window_;
    std::size_t capBytes_;
    std::deque<HistoryStep> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
    std::size_t bytes_ = 0;
    std::size_t dropped_ = 0;
    std::optional<ReliefChange> announced_;  // a change that began and has not ended
    DepthRecorder depths_;
    PictureState pictureBefore_;
    Listeners listeners_;
};
