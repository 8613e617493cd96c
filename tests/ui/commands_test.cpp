// The turning, height-step, mode and clear buttons, and grayed commands.
#include <gtest/gtest.h>

#include "support/test_window.h"
#include "ui/control_ids.h"

TEST(Turning, EachButtonChangesItsAngleAndTheFields) {
    struct Case {
        int command;
        int angleH;
        int angleV;
    };
    const Case cases[] = {
        {ids::kTurnLeft5, 5, 0}, {ids::kTurnRight5, -5, 0}, {ids::kTiltUp5, 0, -5},
        {ids::kTiltDown5, 0, 5}, {ids::kTurnLeft1, 1, 0},   {ids::kTurnRight1, -1, 0},
        {ids::kTiltUp1, 0, -1},  {ids::kTiltDown1, 0, 1},
    };
    // A new window for each case starts both angles at 0, so the expected pair is the effect of
    // one press, and the angle not named must stay 0.
    for (const Case& c : cases) {
        TestWindow w;
        w->SendCommand(c.command);
        EXPECT_EQ(w->m_nAngleH, c.angleH) << c.command;
        EXPECT_EQ(w->m_nAngleV, c.angleV) << c.command;
        EXPECT_EQ(w.host.Fields().angleH, c.angleH) << c.command;
        EXPECT_EQ(w.host.Fields().angleV, c.angleV) << c.command;
    }
}

TEST(Turning, AnglesAreNeverWrappedAndBackToFrontZeroesBoth) {
    TestWindow w;
    // 73 x 5 = 365, just past a full turn: an angle wrapped at 360 would show 5 here.
    for (int i = 0; i < 73; ++i) w->SendCommand(ids::kTurnLeft5);
    w->SendCommand(ids::kTiltUp1);
    EXPECT_EQ(w.host.Fields().angleH, 365);
    EXPECT_EQ(w.host.Fields().angleV, -1);
    w->SendCommand(ids::kBackToFront);
    EXPECT_EQ(w.host.Fields().angleH, 0);
    EXPECT_EQ(w.host.Fields().angleV, 0);
}

TEST(HeightStep, MovesByOneBetweenMinusTenAndTen) {
    TestWindow w;
    for (int i = 0; i < 8; ++i) w->SendCommand(ids::kHeightStepUp);
    EXPECT_EQ(w->m_nHeightStep, 10);
    EXPECT_EQ(w.host.Fields().heightStep, 10);
    // Going from 10 to -10 takes 20 presses, so the last 5 of the 25 must leave the value alone.
    for (int i = 0; i < 25; ++i) w->SendCommand(ids::kHeightStepDown);
    EXPECT_EQ(w->m_nHeightStep, -10);
    EXPECT_EQ(w.host.Fields().heightStep, -10);
}

TEST(HeightStep, AtTheLimitTheButtonDoesNotEvenUpdateTheField) {
    TestWindow w;
    w->m_nHeightStep = 10;
    w->m_nAngleH = 77;  // a member changed behind the fields' back stays unshown
    w->SendCommand(ids::kHeightStepUp);
    EXPECT_EQ(w->m_nHeightStep, 10);
    EXPECT_EQ(w.host.Fields().angleH, 0);
    // The 77 has still not reached the field, so it serves again as the probe at the lower limit.
    w->m_nHeightStep = -10;
    w->SendCommand(ids::kHeightStepDown);
    EXPECT_EQ(w->m_nHeightStep, -10);
    EXPECT_EQ(w.host.Fields().angleH, 0);
}

TEST(ModeButtons, SetModeCaptionsAndClickCountButKeepThePhase) {
    struct Case {
        int command;
        int toolMode;
        const char* caption;
    };
    const Case cases[] = {{ids::kRaiseMode, 1, "高低を付けます"},
                          {ids::kAverageMode, 2, "平均を付けます"}};
    for (const Case& c : cases) {
        TestWindow w;
        // Both start non-zero, so a count set to 0 can be told from a phase left untouched.
        w->m_nClickPhase = 1;
        w->m_nClickCount = 3;
        w->SendCommand(c.command);
        EXPECT_EQ(w->m_nToolMode, c.toolMode);
        EXPECT_EQ(w->m_nClickCount, 0);
        EXPECT_EQ(w->m_nClickPhase, 1);
        EXPECT_EQ(w.host.Fields().mode, c.caption);
        // The prompt asks for the first end even though the phase is still 1: it is set by the
        // command, not derived from the phase.
        EXPECT_EQ(w.host.Fields().prompt, "楕円の長い直径の端をクリックしてください");
    }
}

TEST(Clear, EndsTheToolThenFailsToReReadWithNoImage) {
    TestWindow w;
    w->SendCommand(ids::kRaiseMode);
    w->m_nClickPhase = 2;
    w->m_nClickCount = 2;
    // Drops what start-up and the mode button printed, so the check below sees only the output of
    // the clear command.
    w.TakeOutput();
    w->SendCommand(ids::kClear);
    EXPECT_EQ(w->m_nToolMode, 0);
    EXPECT_EQ(w->m_nClickPhase, 0);
    EXPECT_EQ(w->m_nClickCount, 2) << "clear leaves the click count";
    EXPECT_EQ(w.host.Fields().mode, "");
    EXPECT_EQ(w.host.Fields().prompt, "");
    // rfind from position 0 can match only at the start, so 0 means the output begins with this
    // text; otherwise it returns npos.
    EXPECT_EQ(w.TakeOutput().rfind("file-error\t\t", 0), 0u)
        << "the re-read of the empty source path fails as a file error";
    // The wait cursor must be released on the error path too, or the depth would stay above 0.
    EXPECT_EQ(w.host.WaitCursorDepth(), 0);
}

TEST(GrayedCommands, DoNothing) {
    TestWindow w;
    w->m_nPointCount = 0;
    for (int id : {ids::kSaveModel, ids::kSaveModelAs, ids::kSaveImageAs, ids::kSwapImage}) {
        // With an answer waiting, a command that did run could get past its path question and
        // reveal itself in the output.
        w.host.QueueAnswer(std::string("/nonexistent/x"));
        w->SendCommand(id);
        EXPECT_EQ(w.TakeOutput(), "") << id;
    }
    // This command is blocked through its button's own state, not by the empty model. The flag is
    // checked too, since silence alone would not prove that nothing changed.
    w->EnableButton(ids::kRemoveGrid, false);
    w->SendCommand(ids::kRemoveGrid);
    EXPECT_EQ(w.TakeOutput(), "") << "a disabled grid button cannot be pressed";
    EXPECT_EQ(w->m_bGridOff, 0);
}
