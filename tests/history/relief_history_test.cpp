// Undo and redo of sweeps and swaps: exact restoration of the model, files and
// views, what counts as a step, the half-picked ellipse, file errors and the cap.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "history/history_texts.h"
#include "tests/history/history_session.h"
#include "ui/tool_state.h"

namespace {

// Runs steps in a real window, then undoes and redoes them and compares the result with copies
// taken earlier. ModelState holds the model, WindowSnapshot and the front pixels hold what is
// shown, and SavedFiles holds what a save writes. Photos puts two bitmaps of equal size into a
// session's folder, so a session comes first, then its photos, then an open, and only then sweeps
// or swaps. Opening empties the history, so steps made before it cannot be undone.
std::vector<ColorRef> FrontPixels(const CZelkDlg& d) {
    const ViewSurface& view = d.m_frontView;
    return {view.Pixels(), view.Pixels() + view.Width() * view.Height()};
}

// Both pictures are 40 x 40, because a swap refuses another size. The paths point into the folder
// of the session given here, so that session must outlive their use, also when a second session
// opens them.
struct Photos {
    explicit Photos(const HistorySession& s)
        : face(s.Bmp("face.bmp", Picture(40, 40))), other(s.Bmp("other.bmp", Other())) {}
    static BmpBuilder Other() {
        BmpBuilder bmp = Picture(40, 40);
        bmp.color = [](int c, int r) {
            return std::vector<std::uint8_t>{static_cast<std::uint8_t>(200 - c),
                                             static_cast<std::uint8_t>(r * 3),
                                             static_cast<std::uint8_t>(c ^ r)};
        };
        return bmp;
    }
    std::string face;
    std::string other;
};

// The model file and its companion as "名前を付けて立体画像を保存(&A)" writes them.
std::vector<std::uint8_t> SavedFiles(HistorySession& s, const std::string& model) {
    s.Run(ids::kSaveModelAs, model);
    std::vector<std::uint8_t> bytes = TempDir::Read(model);
    // The last three letters of the name are replaced, so model.vmz gives model.bmp. A name passed
    // in here needs a three-letter extension.
    const std::vector<std::uint8_t> companion =
        TempDir::Read(model.substr(0, model.size() - 3) + "bmp");
    // Joined into one vector, so a single comparison covers both files.
    bytes.insert(bytes.end(), companion.begin(), companion.end());
    return bytes;
}

// One row of the undo test. The kind is what NextUndo must report after the step and NextRedo
// after its undo.
struct StepCase {
    const char* name;
    StepKind kind;
    std::function<void(HistorySession&, const Photos&)> before;  // done in both sessions
    std::function<void(HistorySession&, const Photos&)> step;    // the step undone and redone
};

const StepCase kStepCases[] = {
    {"raise", StepKind::Raise, [](HistorySession& s, const Photos& p) { s.Open(p.face); },
     [](HistorySession& s, const Photos&) { s.Sweep(ids::kRaiseMode, kMiddle); }},
    {"average over a raise", StepKind::Average,
     [](HistorySession& s, const Photos& p) {
         s.Open(p.face);
         // The raise gives the average uneven depths to work on where kLower overlaps it.
         s.Sweep(ids::kRaiseMode, kMiddle);
     },
     [](HistorySession& s, const Photos&) { s.Sweep(ids::kAverageMode, kLower); }},
    {"raise on a turned view", StepKind::Raise,
     [](HistorySession& s, const Photos& p) {
         s.Open(p.face);
         // Undo and redo have to draw at these angles, not from the front.
         s.w->SendCommand(ids::kTurnLeft5);
         s.w->SendCommand(ids::kTiltUp5);
     },
     [](HistorySession& s, const Photos&) { s.Sweep(ids::kRaiseMode, kMiddle); }},
    {"swap", StepKind::Swap,
     [](HistorySession& s, const Photos& p) {
         s.Open(p.face);
         // With a relief in place, undoing the swap must bring back the old colours and leave the
         // raised depths alone.
         s.Sweep(ids::kRaiseMode, kMiddle);
     },
     [](HistorySession& s, const Photos& p) { s.Run(ids::kSwapImage, p.other); }},
    // The swap reads colours with grid lines although the grid stays out.
    {"swap with the grid out", StepKind::Swap,
     [](HistorySession& s, const Photos& p) {
         s.Open(p.face);
         s.w->SendCommand(ids::kRemoveGrid);
     },
     [](HistorySession& s, const Photos& p) { s.Run(ids::kSwapImage, p.other); }},
};

// Two sessions run side by side. After a's undo, b stands for a session in which the step never
// happened; after a's redo, b has made the step for real. Comparing with b covers the views and
// saved files as well as the model.
TEST(ReliefHistory, UndoAndRedoGiveBackExactlyTheSessionWithoutAndWithTheStep) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.name);
        HistorySession a;  // makes the step, undoes and redoes it
        HistorySession b;  // never makes it, until a's redo
        // Both sessions open the same paths, so source path, image name and title cannot differ
        // between them.
        const Photos photos(a);
        const std::string model = a.dir.File("model.vmz");
        c.before(a, photos);
        c.before(b, photos);
        // Drawing b's views again from cleared ones puts them in the state that a's undo is
        // expected to leave, so that the snapshots compare.
        RedrawLikeASwap(*b.w);
        const ModelState without(*a.w);

        c.step(a, photos);
        ASSERT_EQ(a.history.NextUndo(), c.kind);
        // Without a real change, an undo that does nothing would pass the comparisons below.
        ASSERT_NE(ModelState(*a.w), without) << "the step changed nothing";
        a.history.Undo();
        EXPECT_EQ(a.history.NextRedo(), c.kind);
        EXPECT_EQ(WindowSnapshot(a), WindowSnapshot(b));
        // Both sessions save to the same path. Each call reads its bytes into memory before it
        // returns, so the second save may overwrite the first.
        EXPECT_EQ(SavedFiles(a, model), SavedFiles(b, model));

        c.step(b, photos);
        RedrawLikeASwap(*b.w);
        a.history.Redo();
        EXPECT_FALSE(a.history.CanRedo());
        EXPECT_EQ(WindowSnapshot(a), WindowSnapshot(b));
        EXPECT_EQ(SavedFiles(a, model), SavedFiles(b, model));
        EXPECT_EQ(a.w.TakeOutput(), "");
    }
}

TEST(ReliefHistory, OnlyAcceptedEllipsesAndSwapsAreSteps) {
    HistorySession s;
    const Photos photos(s);
    s.Open(photos.face);
    for (int id :
         {ids::kTurnLeft5, ids::kTiltDown1, ids::kBackToFront, ids::kRemoveGrid, ids::kAttachGrid,
          ids::kHeightStepUp, ids::kRaiseMode, ids::kAverageMode, ids::kClear})
        s.w->SendCommand(id);
    s.Run(ids::kSaveModelAs, s.dir.File("m.vmz"));
    s.w->SendCommand(ids::kSaveModel);
    s.Run(ids::kSaveImageAs, s.dir.File("view.bmp"));
    s.Run(ids::kSwapImage, s.Bmp("small.bmp", Picture(20, 20)));  // refused: another size
    s.w->SendCommand(ids::kRaiseMode);
    s.Click(144, 28);
    s.Click(146, 28);                                  // too close: refused
    EXPECT_EQ(s.history.NextUndo(), StepKind::Click);  // no step: only the first click

    // The refused click left the first one at 144, 28 in place, so these two complete kMiddle.
    s.Click(168, 29);
    s.Click(156, 20);
    EXPECT_EQ(s.history.NextUndo(), StepKind::Raise);
    s.Sweep(ids::kAverageMode, kLower);
    EXPECT_EQ(s.history.NextUndo(), StepKind::Average);
    s.Run(ids::kSwapImage, photos.other);
    EXPECT_EQ(s.history.NextUndo(), StepKind::Swap);
}

TEST(ReliefHistory, ANewStepDropsWhatCouldBeRedone) {
    HistorySession s;
    const Photos photos(s);
    s.Open(photos.face);
    s.Sweep(ids::kRaiseMode, kMiddle);
    s.Run(ids::kSwapImage, photos.other);
    // The first undo takes back the swap and the second the raise, so the raise is the next to be
    // redone.
    s.history.Undo();
    s.history.Undo();
    ASSERT_EQ(s.history.NextRedo(), StepKind::Raise);

    // An average over the flat relief is still a new step, and it discards both the raise and the
    // swap.
    s.Sweep(ids::kAverageMode, kMiddle);
    EXPECT_FALSE(s.history.CanRedo());
    const ModelState now(*s.w);
    s.history.Redo();
    EXPECT_EQ(ModelState(*s.w), now);
    // One undo empties the history, so the average is the only step left in it.
    s.history.Undo();
    EXPECT_FALSE(s.history.CanUndo());
}

TEST(ReliefHistory, OpeningAnImageOrAModelStartsAnEmptyHistory) {
    const struct {
        const char* name;
        int command;
        const char* file;
    } cases[] = {{"image", ids::kOpenImage, "other.bmp"}, {"model", ids::kOpenModel, "m.vmz"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistorySession s;
        const Photos photos(s);
        s.Open(photos.face);
        s.Sweep(ids::kRaiseMode, kMiddle);
        // Saved before the swap, so that the model case below has a file to open.
        s.Run(ids::kSaveModelAs, s.dir.File("m.vmz"));
        s.Run(ids::kSwapImage, photos.other);
        // Leaves the raise to undo and the swap to redo, so the test sees both sides survive the
        // failed open and both vanish with the real one.
        s.history.Undo();
        ASSERT_TRUE(s.history.CanUndo() && s.history.CanRedo());

        s.Open(s.dir.File("missing.bmp"));  // cannot be read: nothing opened
        EXPECT_TRUE(s.history.CanUndo() && s.history.CanRedo());
        s.Run(c.command, s.dir.File(c.file));
        EXPECT_FALSE(s.history.CanUndo());
        EXPECT_FALSE(s.history.CanRedo());
        const ModelState opened(*s.w);
        // The generation is compared along with the model, so undo and redo on an empty history
        // are also held to leave the front view untouched.
        const std::uint64_t front = s.w->m_frontView.Generation();
        s.history.Undo();
        s.history.Redo();
        EXPECT_EQ(ModelState(*s.w), opened);
        EXPECT_EQ(s.w->m_frontView.Generation(), front);
    }
}

TEST(ReliefHistory, UndoTakesBackTheClicksOfAHalfPickedEllipseOneByOne) {
    HistorySession s;
    s.Open(Photos(s).face);
    const ModelState flat(*s.w);
    s.Sweep(ids::kRaiseMode, kMiddle);
    const ModelState raised(*s.w);
    s.w->SendCommand(ids::kRaiseMode);
    // Taken after the mode command, so it differs from the later pictures only by the marks of the
    // clicks.
    const std::vector<ColorRef> noClick = FrontPixels(*s.w);
    s.Click(kLower.x1, kLower.y1);
    const std::vector<ColorRef> oneClick = FrontPixels(*s.w);
    s.Click(kLower.x2, kLower.y2);
    // The second click must leave a visible mark, or its removal by the undo could not be seen.
    ASSERT_NE(FrontPixels(*s.w), oneClick);

    // Each undo takes back one click: its mark goes, the prompt steps back,
    // the relief stays.
    s.history.Undo();
    EXPECT_EQ(s.w->m_nClickPhase, tool::kOtherEnd);
    EXPECT_EQ(s.w.host.Fields().prompt, tool::kOtherEndPrompt);
    EXPECT_EQ(FrontPixels(*s.w), oneClick);
    EXPECT_EQ(ModelState(*s.w), raised);
    // A click taken back is gone for good: it does not become something to redo.
    EXPECT_TRUE(s.history.CanRedo() == false);

    // The kept first click still moves a level second one a pixel lower.
    s.Click(170, kLower.y1);
    // Both clicks are at height 36, so the second end is stored as 37, in the fourth value of
    // m_pick.
    EXPECT_EQ(s.w->m_pick[3], kLower.y1 + 1.0);
    s.history.Undo();
    s.history.Undo();
    EXPECT_EQ(s.w->m_nClickPhase, tool::kFirstEnd);
    EXPECT_EQ(s.w.host.Fields().prompt, tool::kFirstEndPrompt);
    EXPECT_EQ(FrontPixels(*s.w), noClick);
    EXPECT_EQ(ModelState(*s.w), raised);

    // With no click left, the step itself; redo brings back the step, not clicks.
    s.history.Undo();
    EXPECT_EQ(ModelState(*s.w), flat);
    s.history.Redo();
    EXPECT_EQ(ModelState(*s.w), raised);
    EXPECT_EQ(s.w->m_nClickPhase, tool::kFirstEnd);

    // Redo with clicks picked abandons them first.
    s.history.Undo();
    s.Click(kLower.x1, kLower.y1);
    s.history.Redo();
    EXPECT_EQ(ModelState(*s.w), raised);
    EXPECT_EQ(s.w->m_nClickPhase, tool::kFirstEnd);
    EXPECT_EQ(s.w.host.Fields().prompt, tool::kFirstEndPrompt);
}

// Grid lines never show while the grid is marked off: a swap's undo and redo
// bring back the grid state with the colours.
TEST(ReliefHistory, UndoOfASwapBringsBackTheGridStateWithTheColours) {
    HistorySession s;
    const Photos photos(s);
    s.Open(photos.face);
    const ModelState opened(*s.w);
    s.Run(ids::kSwapImage, photos.other);
    // Removing the grid is no step, so it falls between the swap and its undo. Redo must return to
    // this later state and not to the one right after the swap, which still had the grid on.
    s.w->SendCommand(ids::kRemoveGrid);
    const ModelState gridOff(*s.w);
    ASSERT_EQ(gridOff.gridOff, 1);

    s.history.Undo();
    EXPECT_EQ(ModelState(*s.w), opened);
    EXPECT_EQ(s.w->m_bGridOff, 0);
    s.history.Redo();
    EXPECT_EQ(ModelState(*s.w), gridOff);
    EXPECT_FALSE(s.w->IsButtonEnabled(ids::kRemoveGrid));
}

// Writes both calls into one list so their order shows. A change numbered n is stored as -1 - n
// before it happens and as n afterwards; with n = 3 that is -4, then 3. Even n = 0 stays distinct,
// as -1 and 0.
struct Recorder : ReliefObserver {
    void ReliefChanging(ReliefChange change) override { events.push_back(-1 - int(change)); }
    void ReliefChanged(ReliefChange change) override { events.push_back(int(change)); }
    std::vector<int> events;
};

TEST(ReliefHistory, ObserversAreToldOfTheRestoredRelief) {
    HistorySession s;
    s.Open(Photos(s).face);
    s.Sweep(ids::kRaiseMode, kMiddle);
    Recorder recorder;
    s.w->AddObserver(recorder);
    int changes = 0;
    s.history.Subscribe([&changes] { ++changes; });
    s.history.Undo();
    s.history.Redo();
    const int restored = int(ReliefChange::Restored);
    EXPECT_EQ(recorder.events,
              (std::vector<int>{-1 - restored, restored, -1 - restored, restored}));
    // Subscribers hear once for each undo or redo, not once for each of the two observer calls.
    EXPECT_EQ(changes, 2);
    // The restored relief is not recorded as a new step, so the raise is still the one to undo.
    EXPECT_EQ(s.history.NextUndo(), StepKind::Raise);
    // The recorder is destroyed before the session, so it has to leave the window first.
    s.w->RemoveObserver(recorder);
}

TEST(ReliefHistory, UndoAndRedoDrawFromMemoryWhateverBecameOfTheBitmaps) {
    HistorySession s;
    const Photos photos(s);
    s.Open(photos.face);
    const WindowSnapshot opened(s);
    s.Sweep(ids::kRaiseMode, kMiddle);
    const WindowSnapshot swept(s);
    s.Run(ids::kSwapImage, photos.other);
    const WindowSnapshot swapped(s);
    // The first photograph moves away; the second gets other pixels.
    std::filesystem::rename(photos.face, s.dir.File("moved.bmp"));
    BmpBuilder grey = Picture(40, 40);
    grey.color = [](int, int) { return std::vector<std::uint8_t>{90, 90, 90}; };
    s.Bmp("other.bmp", grey);
    // Empties the output so far, so anything found in the loop comes from a replay.
    s.w.TakeOutput();

    // The table below keeps references to these two functions, so they are named objects that live
    // as long as it does.
    const std::function<void()> undo = [&] { s.history.Undo(); };
    const std::function<void()> redo = [&] { s.history.Redo(); };
    const struct {
        const char* name;
        const std::function<void()>& replay;
        const WindowSnapshot& expected;
    } replays[] = {{"undo the swap", undo, swept},
                   {"undo the sweep", undo, opened},
                   {"redo the sweep", redo, swept},
                   {"redo the swap", redo, swapped}};
    // The order matters: two undos walk back from the swapped state to the opened one, and two
    // redos return. Each row starts where the one before it ended.
    for (const auto& r : replays) {
        SCOPED_TRACE(r.name);
        r.replay();
        EXPECT_EQ(WindowSnapshot(s), r.expected);
        EXPECT_EQ(s.w.TakeOutput(), "");
    }
}

TEST(ReliefHistory, ASweepKeepsOnlyTheDepthsItChanged) {
    HistorySession s;
    // The picture has 130 x 150 = 19500 points and kMiddle covers few of them. Two full copies
    // take 156000 bytes, and the limit below is a tenth of that, 15600.
    s.Open(s.Bmp("face.bmp", Picture(130, 150)));
    s.Sweep(ids::kRaiseMode, kMiddle);
    // An empty history would also be small, so the step has to be there before its size means
    // anything.
    ASSERT_TRUE(s.history.CanUndo());
    // Two whole copies of the depths would take 2 x 19500 x 4 bytes.
    EXPECT_LT(s.history.Bytes(), 2 * 19500 * 4 / 10);
}

TEST(ReliefHistory, TheCapDropsTheOldestSteps) {
    HistorySession measure;
    const Photos photos(measure);
    measure.Open(photos.face);
    measure.Run(ids::kSwapImage, photos.other);
    // The cap is derived from a measured swap, so the test does not depend on how many bytes one
    // takes. If it were 100, the cap would be 250: two swaps fit at 200, and a third would make
    // 300, so the oldest goes.
    const std::size_t oneSwap = measure.history.Bytes();

    // Room for two swaps, not three.
    const std::size_t cap = oneSwap * 5 / 2;
    HistorySession s(cap);
    s.Open(photos.face);
    s.Run(ids::kSwapImage, photos.other);
    // Once the first swap is dropped, this is the earliest state that undo can reach.
    const ModelState first(*s.w);
    s.Run(ids::kSwapImage, photos.face);
    s.Run(ids::kSwapImage, photos.other);
    const ModelState third(*s.w);
    EXPECT_EQ(s.history.DroppedSteps(), 1u);
    EXPECT_LE(s.history.Bytes(), cap);

    s.history.Undo();
    s.history.Undo();
    EXPECT_FALSE(s.history.CanUndo());
    EXPECT_EQ(ModelState(*s.w), first);
    s.history.Redo();
    s.history.Redo();
    EXPECT_EQ(ModelState(*s.w), third);
}

TEST(ReliefHistory, ThousandsOfUndosAndRedosKeepTheHistoryAsItIs) {
    HistorySession s;
    const Photos photos(s);
    s.Open(photos.face);
    s.Sweep(ids::kRaiseMode, kMiddle);
    s.Run(ids::kSwapImage, photos.other);
    const ModelState last(*s.w);
    const std::size_t bytes = s.history.Bytes();
    // The second redo finds nothing left, so each round ends where it began and also tries a redo
    // past the end.
    for (int i = 0; i < 1000; ++i) {
        s.history.Undo();
        s.history.Redo();
        s.history.Redo();
    }
    // Only the first two undos have a step to take back. The others must do nothing, and the same
    // holds for the redos on the next line.
    for (int i = 0; i < 1000; ++i) s.history.Undo();
    for (int i = 0; i < 1000; ++i) s.history.Redo();
    EXPECT_EQ(ModelState(*s.w), last);
    // Equal sizes show that replaying does not add data to the history, however often it is done.
    EXPECT_EQ(s.history.Bytes(), bytes);
    EXPECT_EQ(s.w.TakeOutput(), "");
}

}  // namespace
