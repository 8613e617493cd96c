// The face shape on the window: one history step whose undo and redo give the
// depths back bit for bit, live previews that leave no step, a cancel that
// puts the relief back exactly, markers that move the face.
#include "glue/face_shape_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "glue/face_shape_step.h"
#include "history/relief_history.h"
#include "tests/face/face_sample.h"

namespace {

// Copies the depths out in the order of relief.points, the order FaceDepths also returns them in,
// so the two can be compared directly. Being a copy, the result keeps its values when the relief
// changes later.
std::vector<float> Depths(const ReliefView& relief) {
    std::vector<float> depths;
    for (const FacePoint& p : relief.points) depths.push_back(p.x);
    return depths;
}

// Compares bytes, not values: 0.0 and -0.0 count as different, which == would let pass. The sizes
// are compared first, so memcmp never reads beyond the shorter vector.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// The sample face with a raised dome on it, so that "before" is not all zeros.
struct ShapedSample : FaceSample {
    // The base class is built first, so dlg exists when history is made from it. The history has
    // to be there before the clicks, or the dome would not be recorded as a step to undo.
    ShapedSample() : FaceSample("face-101x117.bmp"), history(*dlg) {
        dlg->SendCommand(ids::kRaiseMode);
        // It takes three clicks to finish one raised ellipse; after one or two it is still being
        // picked, a state that a later test sets up on purpose.
        for (const ClientPoint& click :
             {ClientPoint{150, 40}, ClientPoint{220, 42}, ClientPoint{185, 70}}) {
            host.SetCursor(click);
            dlg->SendLButtonDown();
        }
        // Taken once the dome is up, so a face undone too far, to the relief without its dome,
        // would not match.
        before = Depths(Relief());
    }
    ReliefHistory history;
    std::vector<float> before;
};

TEST(FaceShapeStep, IsOneStepThatUndoesAndRedoesExactly) {
    ShapedSample s;
    // The dome is the newest step at the start. Seeing Raise again after a single undo therefore
    // shows that the face added exactly one step.
    ASSERT_EQ(s.history.NextUndo(), StepKind::Raise);
    const KeyPoints keys = AverageKeyPoints(s.Relief().width, s.Relief().height);
    ASSERT_EQ(ApplyFaceShape(*s.dlg, {keys, std::nullopt}, {0.35, ReliefOutline::Oval, 0}),
              FaceShapeOutcome::Shaped);
    const std::vector<float> shaped = Depths(s.Relief());
    // With the oval outline and detail 0 nothing is read from the photograph, so FaceDepths
    // without a photo guide must give the very same bits.
    EXPECT_TRUE(SameBits(
        shaped, FaceDepths(s.Relief().width, s.Relief().height, {keys, std::nullopt}, 0.35)));
    EXPECT_EQ(s.history.NextUndo(), StepKind::Face);
    s.history.Undo();
    EXPECT_TRUE(SameBits(Depths(s.Relief()), s.before));
    EXPECT_EQ(s.history.NextUndo(), StepKind::Raise);
    s.history.Redo();
    EXPECT_TRUE(SameBits(Depths(s.Relief()), shaped));
}

// Runs both ways of shaping after one and after two clicks, four cases in all, each on a fresh
// sample so that no clicks or steps carry over.
TEST(FaceShapeStep, EndsAHalfPickedEllipseSoThatUndoTakesBackTheFace) {
    const struct {
        const char* name;
        std::function<void(ShapedSample&)> shape;
    } ways[] = {
        {"the step",
         [](ShapedSample& s) {
             const KeyPoints keys = AverageKeyPoints(s.Relief().width, s.Relief().height);
             // A failed ASSERT leaves only this lambda; the checks after way.shape(s) still run.
             ASSERT_EQ(ApplyFaceShape(*s.dlg, {keys, std::nullopt}, {0.35, ReliefOutline::Oval, 0}),
                       FaceShapeOutcome::Shaped);
         }},
        {"the dialog's OK",
         [](ShapedSample& s) {
             // The session is destroyed as the lambda returns, so the checks that follow also show
             // that its destructor does not take back an accepted face.
             FaceShapeSession session(*s.dlg, {0.35, ReliefOutline::Oval, 0});
             session.Accept();
         }},
    };
    const ClientPoint clicks[] = {{150, 40}, {220, 42}};
    for (const auto& way : ways)
        for (int picked = 1; picked <= 2; ++picked) {
            SCOPED_TRACE(std::string(way.name) + ", clicks " + std::to_string(picked));
            ShapedSample s;
            for (int i = 0; i < picked; ++i) {
                s.host.SetCursor(clicks[i]);
                s.dlg->SendLButtonDown();
            }
            // Makes sure the ellipse really is half picked; otherwise the check for 0 after
            // shaping would prove nothing.
            ASSERT_EQ(s.Relief().pickedClicks, picked);
            way.shape(s);
            EXPECT_EQ(s.Relief().pickedClicks, 0);
            EXPECT_EQ(s.history.NextUndo(), StepKind::Face);
            s.history.Undo();
            EXPECT_TRUE(SameBits(Depths(s.Relief()), s.before));
            EXPECT_EQ(s.history.NextUndo(), StepKind::Raise);
        }
}

// A window with no relief opened gives an outcome to report. The 50 by 50 size only serves to make
// some key points.
TEST(FaceShapeStep, NeedsAnOpenRelief) {
    TestWindow w;
    EXPECT_EQ(ApplyFaceShape(*w.dlg, {AverageKeyPoints(50, 50), std::nullopt}),
              FaceShapeOutcome::NothingOpen);
}

TEST(FaceShapeSession, PreviewsLiveAndCancelPutsTheReliefBack) {
    ShapedSample s;
    {
        // The constructor already shows a preview, which is why the depths differ before any call
        // on the session.
        FaceShapeSession session(*s.dlg, {0.35});
        const std::vector<float> first = Depths(s.Relief());
        EXPECT_FALSE(SameBits(first, s.before));  // shown at once
        // The chin is key point 5. Rows count downwards, so y + 6 lowers it by six points and
        // lengthens the face.
        session.MoveTo(static_cast<int>(KeyPoint::Chin),
                       {session.Points()[5].x, session.Points()[5].y + 6});
        EXPECT_FALSE(SameBits(Depths(s.Relief()), first));  // follows the markers
        session.SetDepthRatio(0.7);
        EXPECT_EQ(s.history.NextUndo(), StepKind::Raise);  // previews are no steps
        session.Cancel();
        EXPECT_TRUE(SameBits(Depths(s.Relief()), s.before));
    }
    // Ending without a choice cancels too.
    { FaceShapeSession session(*s.dlg, {0.35}); }
    // The session above was destroyed at the end of its block without Accept or Cancel, so its
    // destructor put the relief back.
    EXPECT_TRUE(SameBits(Depths(s.Relief()), s.before));
    EXPECT_EQ(s.history.NextUndo(), StepKind::Raise);
}

TEST(FaceShapeSession, AcceptIsOneStepFromTheReliefBefore) {
    ShapedSample s;
    FaceShapeSession session(*s.dlg, {0.35, ReliefOutline::Oval, 0});
    session.Nudge(1, 0);
    session.SelectNext();
    session.Nudge(0, -1);
    session.SetDepthRatio(0.5);
    // Read before Accept, as the expected depths are worked out from the markers' final places.
    const KeyPoints keys = session.Points();
    session.Accept();
    const ReliefView relief = s.Relief();
    EXPECT_TRUE(SameBits(Depths(relief),
                         FaceDepths(relief.width, relief.height, {keys, std::nullopt}, 0.5)));
    EXPECT_EQ(s.history.NextUndo(), StepKind::Face);
    s.history.Undo();
    // The undo goes back to the relief from before the session opened, not to one of the previews
    // in between.
    EXPECT_TRUE(SameBits(Depths(s.Relief()), s.before));
    EXPECT_EQ(s.history.NextUndo(), StepKind::Raise);
}

TEST(FaceShapeSession, MarkersMoveWithinTheBitmapAndDropTheLandmarks) {
    ShapedSample s;
    FaceShapeSession session(*s.dlg, {0.35});
    Landmarks landmarks;
    // Spreads the landmarks over a grid 17 across, 3 apart, with rows 9 apart: number 20 lands at
    // (29, 39), and the last, 67, at (68, 57).
    for (int i = 0; i < kLandmarkCount; ++i) landmarks[i] = {20.0 + i % 17 * 3, 30.0 + i / 17 * 9};
    session.UseFace(FoundFace{landmarks, std::nullopt});
    EXPECT_TRUE(session.FollowsFace());
    EXPECT_FALSE(session.OwnFace());
    EXPECT_EQ(session.Points(), KeyPointsOf(landmarks));
    // Picked by the mouse near a marker, not far from all.
    const BitmapPoint nose = session.Points()[static_cast<int>(KeyPoint::NoseTip)];
    // One point away is within the reach of 3, so the nose tip is picked.
    EXPECT_EQ(session.MarkerAt({nose.x + 1, nose.y}, 3), static_cast<int>(KeyPoint::NoseTip));
    EXPECT_EQ(session.MarkerAt({-50, -50}, 3), std::nullopt);
    session.MoveTo(static_cast<int>(KeyPoint::NoseTip), {500, -9});
    EXPECT_FALSE(session.FollowsFace());
    // Whole numbers are the middles of bitmap points, so the bitmap reaches from -0.5 to width -
    // 0.5. On a relief 101 wide, (500, -9) is held at (100.5, -0.5).
    EXPECT_EQ(session.Points()[2], (BitmapPoint{s.Relief().width - 0.5, -0.5}));
    // Eyes on each other are refused.
    const KeyPoints kept = session.Points();
    session.MoveTo(0, session.Points()[1]);
    EXPECT_EQ(session.Points(), kept);
    // Tab order wraps.
    session.Select(5);
    session.SelectNext();
    // Six key points, numbered 0 to 5, so the one after 5 is 0.
    EXPECT_EQ(session.Selected(), 0);
    // No face found: the average face's places.
    session.UseFace(std::nullopt);
    // This also drops the places the markers were moved to by hand.
    EXPECT_EQ(session.Points(), AverageKeyPoints(s.Relief().width, s.Relief().height));
    session.Cancel();
    EXPECT_TRUE(SameBits(Depths(s.Relief()), s.before));
}

TEST(FaceShapeSession, OutlineAndDetailFollowLiveAndTheOutlineIsReadOnce) {
    ShapedSample s;
    const int w = s.Relief().width, h = s.Relief().height;
    const FacePicture picture = PictureOf(s.Relief());
    const FaceGuide start{AverageKeyPoints(w, h), std::nullopt};
    // May hold no person's outline. The session then falls back to the oval and says so through
    // OvalInstead, so the checks hold either way.
    const PhotoGuide startOutline = ReadPhoto(picture, start, ReliefOutline::Person, 0);

    FaceShapeSession session(*s.dlg, {0.35, ReliefOutline::Person, 0});
    EXPECT_EQ(session.OvalInstead(), !startOutline.person.has_value());
    EXPECT_TRUE(SameBits(Depths(s.Relief()), FaceDepths(w, h, start, 0.35, startOutline)));
    session.SetOutline(ReliefOutline::Oval);
    EXPECT_TRUE(SameBits(Depths(s.Relief()), FaceDepths(w, h, start, 0.35)));
    // An oval that was asked for is not a fallback.
    EXPECT_FALSE(session.OvalInstead());
    session.SetDetail(0.5);
    EXPECT_TRUE(SameBits(
        Depths(s.Relief()),
        FaceDepths(w, h, start, 0.35, ReadPhoto(picture, start, ReliefOutline::Oval, 0.5))));

    // A marker moves: the outline found for the first places stays.
    session.SetOutline(ReliefOutline::Person);
    // Detail must be 0 again, because startOutline was read with detail 0.
    session.SetDetail(0);
    session.Nudge(2, 1);
    const FaceGuide moved{session.Points(), std::nullopt};
    // Expects the moved markers together with the outline read for the starting ones. Reading the
    // photograph anew for each move could give another outline.
    EXPECT_TRUE(SameBits(Depths(s.Relief()), FaceDepths(w, h, moved, 0.35, startOutline)));
    session.Accept();
    EXPECT_TRUE(SameBits(Depths(s.Relief()), FaceDepths(w, h, moved, 0.35, startOutline)));
    EXPECT_EQ(s.history.NextUndo(), StepKind::Face);
}

}  // namespace

namespace {

// Markers dragged out of the face's order: the session names them and will
// not accept; moved back, the face comes again and OK takes it.
TEST(FaceShapeSession, MarkersOutOfOrderAreNamedAndNotAccepted) {
    ShapedSample s;
    // The dialog's own start: within the person's outline, with detail.
    FaceShapeSession session(*s.dlg, FaceShapeSettings{});
    const KeyPoints start = session.Points();
    const std::vector<float> face = Depths(s.Relief());
    const int chin = static_cast<int>(KeyPoint::Chin);
    const int nose = static_cast<int>(KeyPoint::NoseTip);
    // One point above the nose tip, as rows count downwards, which breaks the order of the face.
    session.MoveTo(chin, {start[chin].x, start[nose].y - 1});
    // An ASSERT, since the next line dereferences the problem.
    ASSERT_TRUE(session.Problem().has_value());
    EXPECT_NE(session.Problem()->find("あご"), std::string::npos) << *session.Problem();
    EXPECT_TRUE(SameBits(Depths(s.Relief()), face));  // the last face stays
    // With a problem standing, Accept does nothing: the session stays open and no step is added,
    // so the marker can still be put right.
    session.Accept();
    EXPECT_FALSE(session.Ended());
    EXPECT_EQ(s.history.NextUndo(), StepKind::Raise);
    session.MoveTo(chin, start[chin]);
    EXPECT_FALSE(session.Problem().has_value());
    session.Accept();
    EXPECT_TRUE(session.Ended());
    EXPECT_EQ(s.history.NextUndo(), StepKind::Face);
}

}  // namespace
