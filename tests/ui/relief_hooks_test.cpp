// The change notifications and read-only view that the additions around the
// main window rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/io_session.h"
#include "ui/control_ids.h"

namespace {

struct Recorder : ReliefObserver {
    void ReliefChanging(ReliefChange change) override {
        events.push_back("changing " + Name(change));
    }
    void ReliefChanged(ReliefChange change) override {
        events.push_back("changed " + Name(change));
    }
    void AnglesChanged() override { events.push_back("angles"); }
    static std::string Name(ReliefChange change) {
        switch (change) {
            case ReliefChange::Replaced: return "replaced";
            case ReliefChange::Shaped: return "shaped";
            case ReliefChange::Swapped: return "swapped";
            case ReliefChange::Restored: return "restored";
            case ReliefChange::FaceShaped: return "face shaped";
            case ReliefChange::Previewed: return "previewed";
        }
        return "?";
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

struct HookSession : IoSession {
    HookSession() { w->AddObserver(recorder); }
    ~HookSession() { w->RemoveObserver(recorder); }
    void Click(int x, int y) {
        w.host.SetCursor({x, y});
        w->SendLButtonDown();
    }
    Recorder recorder;
};

TEST(ReliefHooks, OpenSwapAndSweepAnnounceTheirChangeAroundIt) {
    HookSession s;
    const std::string face = s.Bmp("face.bmp", Picture(40, 40));
    s.Open(face);
    EXPECT_EQ(s.recorder.Take(), (Events{"changing replaced", "changed replaced"}));

    s.Run(ids::kSwapImage, s.Bmp("other.bmp", Picture(40, 40)));
    EXPECT_EQ(s.recorder.Take(), (Events{"changing swapped", "changed swapped"}));

    // An average sweep over the middle of the picture: three accepted clicks.
    s.w->SendCommand(ids::kAverageMode);
    s.Click(136 + 8, 8 + 20);
    s.Click(136 + 32, 8 + 21);
    EXPECT_TRUE(s.recorder.Take().empty());
    s.Click(136 + 20, 8 + 12);
    EXPECT_EQ(s.recorder.Take(), (Events{"changing shaped", "changed shaped"}));
}

TEST(ReliefHooks, RefusalsAnnounceNothingAndFileErrorsEndAsReplaced) {
    HookSession s;
    s.Open(s.Bmp("face.bmp", Picture(20, 20)));
    s.recorder.Take();
    s.Run(ids::kSwapImage, s.Bmp("small.bmp", Picture(10, 10)));  // other size: refused
    s.Open(s.dir.File("missing.bmp"));                            // cannot open: nothing changed
    EXPECT_TRUE(s.recorder.Take().empty());

    // A change announced and then cut short by a file error ends as a
    // replacement, so observers start afresh from what is there.
    s.w->NotifyReliefChanging(ReliefChange::Swapped);
    s.Open(s.dir.File("missing.bmp"));
    EXPECT_EQ(s.recorder.Take(), (Events{"changing swapped", "changed replaced"}));
    s.Open(s.dir.File("missing.bmp"));
    EXPECT_TRUE(s.recorder.Take().empty());
}

TEST(ReliefHooks, TurningButtonsReportNewAnglesOnly) {
    HookSession s;
    s.Open(s.Bmp("face.bmp", Picture(20, 20)));
    s.recorder.Take();
    s.w->SendCommand(ids::kTurnLeft5);
    s.w->SendCommand(ids::kHeightStepUp);
    s.w->SendCommand(ids::kBackToFront);
    s.w->SendCommand(ids::kBackToFront);
    EXPECT_EQ(s.recorder.Take(), (Events{"angles", "angles"}));
}

TEST(ReliefHooks, ViewShowsTheModelAsLoaded) {
    HookSession s;
    EXPECT_FALSE(s.w->Relief().loaded);
    const std::string face = s.Bmp("face.bmp", Picture(7, 5));
    s.Open(face);
    const ReliefView view = s.w->Relief();
    EXPECT_TRUE(view.loaded);
    EXPECT_EQ(view.width, 7);
    EXPECT_EQ(view.height, 5);
    EXPECT_EQ(view.PointCount(), 35);
    EXPECT_EQ(view.sourcePath, face);
    EXPECT_EQ(view.DepthAt(3, 2), 0.0f);
    // Column 6 of the top row is the last point.
    EXPECT_EQ(&view.points[34], &s.w->m_points[face_model::IndexOf(6, 0, 7, 5)]);
}

// An observer may leave, or remove another, while it is being told: the one
// removed hears nothing more, the others all hear the news once.
TEST(ReliefHooks, ObserversMayLeaveWhileBeingTold) {
    struct Leaver : ReliefObserver {
        CZelkDlg* window = nullptr;
        ReliefObserver* alsoRemove = nullptr;
        int heard = 0;
        void ReliefChanged(ReliefChange) override {
            ++heard;
            window->RemoveObserver(*this);
            if (alsoRemove != nullptr) window->RemoveObserver(*alsoRemove);
        }
    };
    HookSession s;
    Leaver first, second, third;
    for (Leaver* leaver : {&first, &second, &third}) {
        leaver->window = &*s.w;
        s.w->AddObserver(*leaver);
    }
    first.alsoRemove = &second;
    s.Open(s.Bmp("face.bmp", Picture(8, 6)));
    s.Open(s.Bmp("face.bmp", Picture(8, 6)));
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 0);
    EXPECT_EQ(third.heard, 1);
    EXPECT_EQ(s.recorder.Take().size(), 4u);  // the session's own recorder stays
}

// Snapshots bring back exactly what a step may change; depths replace the
// relief in one told change; a snapshot of another size is refused.
TEST(ReliefHooks, CaptureRestoreAndApplyDepths) {
    HookSession s;
    s.Open(s.Bmp("face.bmp", Picture(8, 6)));
    const ReliefSnapshot opened = s.w->Capture();
    EXPECT_EQ(opened.depths, std::vector<float>(48, 0.0f));
    ASSERT_EQ(opened.photo.size(), 144u);

    std::vector<float> depths(48);
    for (int i = 0; i < 48; ++i) depths[i] = 0.25f * i;
    s.recorder.Take();
    EXPECT_TRUE(s.w->ApplyDepths(depths, ReliefChange::FaceShaped));
    EXPECT_EQ(s.recorder.Take(), (Events{"changing face shaped", "changed face shaped"}));
    EXPECT_EQ(s.w->Capture().depths, depths);
    EXPECT_FALSE(s.w->ApplyDepths(std::vector<float>(47), ReliefChange::FaceShaped));

    s.w->SendCommand(ids::kRemoveGrid);
    ASSERT_NE(s.w->Capture(), opened);
    EXPECT_TRUE(s.w->Restore(opened));
    EXPECT_EQ(s.recorder.Take(), (Events{"changing restored", "changed restored"}));
    EXPECT_EQ(s.w->Capture(), opened);

    ReliefSnapshot other = opened;
    other.width = 9;
    EXPECT_FALSE(s.w->Restore(other));
    EXPECT_EQ(s.recorder.Take(), Events{});
}

}  // namespace
