// What counts as unsaved work, told by the real window logic.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "glue/unsaved_changes.h"
#include "history/history_session.h"

namespace {

// Checks when a window counts as holding unsaved work, by running real commands and reading an
// UnsavedChanges bound to the same dialog. Each test starts from a session with a 40 x 40 bitmap
// already open, makes steps, and saves or opens in between. Members are built in order before the
// constructor's body runs, so the tracker is in place when the first bitmap opens.
struct Session : HistorySession {
    Session() : face(Bmp("face.bmp", Picture(40, 40))), other(Bmp("other.bmp", Other())) {
        Open(face);
    }
    static BmpBuilder Other() {
        BmpBuilder bmp = Picture(40, 40);
        bmp.color = [](int c, int r) {
            return std::vector<std::uint8_t>{static_cast<std::uint8_t>(c * 5),
                                             static_cast<std::uint8_t>(r * 3), 9};
        };
        return bmp;
    }
    // One depth for each model point, 1600 for the 40 x 40 picture. The count is read at the call,
    // so a picture must be open first.
    std::vector<float> Depths(float depth) {
        return std::vector<float>(static_cast<std::size_t>(w->m_nPointCount), depth);
    }
    std::string face;
    std::string other;
    UnsavedChanges unsaved{*w.dlg};
};

TEST(UnsavedChanges, EveryStepAndItsUndoOrRedoLeavesWorkUnsaved) {
    const struct {
        const char* name;
        void (*step)(Session&);
    } steps[] = {
        {"sweep", [](Session& s) { s.Sweep(ids::kRaiseMode, kMiddle); }},
        {"average", [](Session& s) { s.Sweep(ids::kAverageMode, kMiddle); }},
        {"swap", [](Session& s) { s.Run(ids::kSwapImage, s.other); }},
        {"face shape",
         [](Session& s) { s.w->ApplyDepths(s.Depths(3.0f), ReliefChange::FaceShaped); }},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.name);
        Session s;
        EXPECT_FALSE(s.unsaved.Any());
        c.step(s);
        EXPECT_TRUE(s.unsaved.Any());
        s.Run(ids::kSaveModelAs, s.dir.File("m.vmz"));
        EXPECT_FALSE(s.unsaved.Any());
        // The file now holds the state with the step, so going back differs from it just as a new
        // step would. The redo below is the mirror case, after a save without the step.
        s.history.Undo();
        EXPECT_TRUE(s.unsaved.Any());
        s.Run(ids::kSaveModel, {});
        EXPECT_FALSE(s.unsaved.Any());
        s.history.Redo();
        EXPECT_TRUE(s.unsaved.Any());
    }
}

TEST(UnsavedChanges, OpeningStartsCleanAndWhatChangesNothingKeepsIt) {
    Session s;
    // Turning, the grid, the height step, half an ellipse, a preview, a bitmap
    // of the view: no step.
    s.w->SendCommand(ids::kTurnLeft5);
    s.w->SendCommand(ids::kRemoveGrid);
    s.w->SendCommand(ids::kHeightStepUp);
    s.w->SendCommand(ids::kRaiseMode);
    s.Click(kMiddle.x1, kMiddle.y1);
    s.w->ApplyDepths(s.Depths(2.0f), ReliefChange::Previewed);
    s.Run(ids::kSaveImageAs, s.dir.File("view.bmp"));
    EXPECT_FALSE(s.unsaved.Any());

    for (const int open : {ids::kOpenImage, ids::kOpenModel}) {
        s.Sweep(ids::kRaiseMode, kMiddle);
        s.Run(ids::kSaveModelAs, s.dir.File("m.vmz"));
        s.Sweep(ids::kAverageMode, kLower);
        ASSERT_TRUE(s.unsaved.Any());
        // The image case goes back to the bitmap, the model case to the m.vmz saved in this round
        // before the average.
        s.Run(open, open == ids::kOpenImage ? s.face : s.dir.File("m.vmz"));
        EXPECT_FALSE(s.unsaved.Any()) << open;
    }
}

TEST(UnsavedChanges, ACancelledOrFailedSaveKeepsTheWorkUnsavedAndCountsNoSave) {
    Session s;
    s.Sweep(ids::kRaiseMode, kMiddle);
    s.w.host.QueueAnswer(std::nullopt);  // the save dialog cancelled
    s.w->SendCommand(ids::kSaveModelAs);
    // The folder does not exist, so this save gets a name and then fails on writing, unlike the
    // cancelled one.
    s.Run(ids::kSaveModelAs, s.dir.File("no-such-folder/m.vmz"));
    EXPECT_TRUE(s.unsaved.Any());
    EXPECT_EQ(s.unsaved.Saves(), 0u);
    s.Run(ids::kSaveModelAs, s.dir.File("m.vmz"));
    EXPECT_EQ(s.unsaved.Saves(), 1u);
    // An open that cannot read its file changes nothing, the work included.
    s.Sweep(ids::kRaiseMode, kLower);
    s.Open(s.dir.File("missing.bmp"));
    EXPECT_TRUE(s.unsaved.Any());
}

}  // namespace
