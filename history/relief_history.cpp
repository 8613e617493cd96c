#include "history/relief_history.h"

#include <utility>

#include "ui/tool_state.h"
#include "ui/zelk_dlg.h"

namespace {

// An ellipse picked in part loses its ends; the prompt asks for the first end
// again, as after an accepted ellipse.
void AbandonPickedEnds(CZelkDlg& window) {
    if (window.m_nClickPhase == tool::kFirstEnd) return;
    window.m_nClickPhase = tool::kFirstEnd;
    window.m_nClickCount = 0;
    window.m_strPrompt = tool::kFirstEndPrompt;
    window.UpdateData(false);
}

// Every view cleared and drawn again at the current angles, as a swap draws them.
void DrawEveryView(CZelkDlg& window) {
    window.ClearPictureViews();
    window.DrawFrontView();
    window.DrawPhotoView();
    window.DrawSideSections();
    window.DrawTopSections();
}

}  // namespace

ReliefHistory::ReliefHistory(CZelkDlg& window, std::size_t capBytes)
    : window_(window), capBytes_(capBytes) {
    window_.AddObserver(*this);
}

ReliefHistory::~ReliefHistory() { window_.RemoveObserver(*this); }

std::optional<StepKind> ReliefHistory::NextUndo() const {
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
    if (undo ? !CanUndo() : !CanRedo()) return;
    window_.SendAction([this, undo] {
        AbandonPickedEnds(window_);
        window_.NotifyReliefChanging(ReliefChange::Restored);
        // The step is exchanged whole before anything can fail: a file error
        // while drawing leaves the history in step with the model.
        HistoryStep& step = undo ? steps_[--done_] : steps_[done_++];
        bytes_ -= step.Bytes();
        step.ExchangeWith(window_);
        bytes_ += step.Bytes();  // texts of the other side may be longer or shorter
        DrawEveryView(window_);
        window_.NotifyReliefChanged(ReliefChange::Restored);
    });
    Changed();
}

void ReliefHistory::ReliefChanging(ReliefChange change) {
    announced_ = change;
    if (change == ReliefChange::Shaped) depths_.Take(window_.m_points, window_.m_nPointCount);
    if (change == ReliefChange::Swapped) pictureBefore_ = PictureState::Of(window_);
}

void ReliefHistory::ReliefChanged(ReliefChange change) {
    const std::optional<ReliefChange> began = std::exchange(announced_, std::nullopt);
    // Its own replay, also when a file error cut the drawing short.
    if (began == ReliefChange::Restored || change == ReliefChange::Restored) return;
    if (change == ReliefChange::Shaped && began == ReliefChange::Shaped) {
        const StepKind kind = window_.m_bAverage != 0 ? StepKind::Average : StepKind::Raise;
        Record({kind, depths_.ChangesTo(window_.m_points)});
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

void ReliefHistory::Changed() {
    if (onChange_) onChange_();
}
