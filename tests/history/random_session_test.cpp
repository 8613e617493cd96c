// A long random session of sweeps, swaps, undos and redos, checked after every
// action against a plain model of undo that keeps whole copies of the state.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/history/history_session.h"

namespace {

// Counts the steps the window made.
struct StepCounter : ReliefObserver {
    void ReliefChanged(ReliefChange change) override {
        if (change == ReliefChange::Shaped || change == ReliefChange::Swapped) ++steps;
    }
    int steps = 0;
};

// Undo as whole copies: the states after each step since the last open.
struct WholeCopies {
    void Start(const CZelkDlg& d) {
        states.assign(1, ModelState(d));
        at = 0;
    }
    void Step(const CZelkDlg& d) {
        states.resize(at + 1, ModelState(d));
        states.push_back(ModelState(d));
        ++at;
    }
    void Undo() { at -= at > 0 ? 1 : 0; }
    void Redo() { at += at + 1 < states.size() ? 1 : 0; }

    std::vector<ModelState> states;
    std::size_t at = 0;
};

BmpBuilder Tinted(int tint) {
    BmpBuilder bmp = Picture(40, 40);
    bmp.color = [tint](int c, int r) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(c * tint),
                                         static_cast<std::uint8_t>(r + tint),
                                         static_cast<std::uint8_t>(c * r + tint)};
    };
    return bmp;
}

TEST(ReliefHistory, ARandomSessionMatchesWholeCopies) {
    HistorySession s;
    const std::vector<std::string> photos = {s.Bmp("a.bmp", Tinted(1)), s.Bmp("b.bmp", Tinted(2)),
                                             s.Bmp("c.bmp", Tinted(3))};
    StepCounter counter;
    s.w->AddObserver(counter);
    WholeCopies copies;
    s.Open(photos[0]);
    copies.Start(*s.w);

    std::mt19937 random(20240611);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Clicks anywhere on the 40 x 40 front picture; many ellipses are refused
    // or left half picked, whose clicks the next undos take back.
    const auto click = [&] { s.Click(137 + pick(0, 38), 9 + pick(0, 38)); };
    constexpr int kActions = 800;
    for (int i = 0; i < kActions; ++i) {
        const int steps = counter.steps;
        const int action = pick(0, 99);
        if (action < 30) {
            s.w->SendCommand(pick(0, 1) == 0 ? ids::kRaiseMode : ids::kAverageMode);
            for (int k = pick(1, 3); k > 0; --k) click();
        } else if (action < 40) {
            click();
        } else if (action < 50) {
            s.Run(ids::kSwapImage, photos[pick(0, 2)]);
        } else if (action < 70) {
            // Clicks of an ellipse picked in part go first, one an undo.
            const bool takesBackAClick = s.w->Relief().pickedClicks > 0;
            s.history.Undo();
            if (!takesBackAClick) copies.Undo();
        } else if (action < 88) {
            s.history.Redo();
            copies.Redo();
        } else if (action < 98) {
            s.w->SendCommand(pick(0, 1) == 0 ? ids::kHeightStepUp : ids::kHeightStepDown);
            s.w->SendCommand(pick(ids::kTurnLeft5, ids::kTiltDown5));
        } else {
            s.Open(photos[pick(0, 2)]);
            copies.Start(*s.w);
        }
        if (counter.steps != steps) copies.Step(*s.w);
        ASSERT_EQ(ModelState(*s.w), copies.states[copies.at]) << "after action " << i;
        ASSERT_EQ(s.history.CanUndo(), copies.at > 0 || s.w->Relief().pickedClicks > 0)
            << "after action " << i;
        ASSERT_EQ(s.history.CanRedo(), copies.at + 1 < copies.states.size()) << i;
    }
    EXPECT_EQ(s.w.TakeOutput(), "");
    s.w->RemoveObserver(counter);
}

}  // namespace
