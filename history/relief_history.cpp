#include "history/relief_history.h"

#include <utility>

ReliefHistory::ReliefHistory(ReliefDocument& window, std::size_t capBytes)
    : window_(window), capBytes_(capBytes) {
    window_.AddObserver(*this);
}

ReliefHistory::~ReliefHistory() { window_.RemoveObserver(*this); }

std::optional<StepKind> ReliefHistory::NextUndo() const {
    if (window_.Relief().pickedClicks > 0) return StepKind::Click;
    if (done_ == 0) return std::nullopt;
    return steps_[done_ - 1].kind;
}

std::optional<StepKind> ReliefHistory::NextRedo() const {
    if (done_ == steps_.size()) return std::nullopt;
    return steps_[done_].kind;
}

void ReliefHistory::Undo() { Replay(true); }

void ReliefHistory::Redo() { Replay(false); }

void ReliefHistory::Replay(bool undo) {
    if (undo && window_.TakeBackClick()) {
        Changed();
        return;
    }
    if (undo ? !HasStepToUndo() : !HasStepToRedo()) return;
    window_.SendAction([this, undo] {
        window_.AbandonPick();
        ReliefSnapshot now = window_.Capture();
        // The step is exchanged whole before anything can fail: a file error
        // while drawing leaves the history in step with the model.
        HistoryStep& step = undo ? steps_[--done_] : steps_[done_++];
        bytes_ -= step.Bytes();
        step.ExchangeWith(now);
        bytes_ += step.Bytes();  // texts of the other side may be longer or shorter
        window_.Restore(now, ReliefChange::Restored);
    });
    Changed();
}

void ReliefHistory::ReliefChanging(ReliefChange change) {
    if (change == ReliefChange::Previewed) return;
    announced_ = change;
    if (change == ReliefChange::Shaped || change == ReliefChange::FaceShaped)
        depths_.Take(window_.Relief().points);
    if (change == ReliefChange::Swapped) pictureBefore_ = PictureState::Of(window_.Capture());
}

void ReliefHistory::ReliefChanged(ReliefChange change) {
    // A preview puts back what it showed before anything else happens.
    if (change == ReliefChange::Previewed) return;
    const std::optional<ReliefChange> began = std::exchange(announced_, std::nullopt);
    // Its own replay, also when a file error cut the drawing short.
    if (began == ReliefChange::Restored || change == ReliefChange::Restored) return;
    if ((change == ReliefChange::Shaped || change == ReliefChange::FaceShaped) && began == change) {
        const ReliefView relief = window_.Relief();
        const StepKind kind = change == ReliefChange::FaceShaped ? StepKind::Face
                              : relief.averaging                 ? StepKind::Average
                                                                 : StepKind::Raise;
        Record({kind, depths_.ChangesTo(relief.points)});
    } else if (change == ReliefChange::Swapped && began == ReliefChange::Swapped) {
        Record({StepKind::Swap, std::move(pictureBefore_)});
    } else {
        // A new image or model, a change cut short, or one not seen beginning.
        StartAfresh();
    }
}

void ReliefHistory::Record(HistoryStep step) {
    // A new step drops what could have been redone.
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().Bytes();
        steps_.pop_back();
    }
    steps_.push_back(std::move(step));
    bytes_ += steps_.back().Bytes();
    ++done_;
    while (bytes_ > capBytes_ && !steps_.empty()) {
        bytes_ -= steps_.front().Bytes();
        steps_.pop_front();
        --done_;
        ++dropped_;
    }
    Changed();
}

void ReliefHistory::StartAfresh() {
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
    dropped_ = 0;
    Changed();
}

void ReliefHistory::Changed() { listeners_.Notify(); }
