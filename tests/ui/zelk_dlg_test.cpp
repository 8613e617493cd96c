// Start-up, the state reset, the help and About commands and closing.
#include <gtest/gtest.h>

#include "support/test_window.h"
#include "ui/control_ids.h"

namespace {

struct MenuCase {
    int id;
    bool enabledAtStart;
};

// Opening works from the start, while saving and swapping are disabled. The reset test uses the
// same table, since a reset must bring the menu back to this state.
constexpr MenuCase kMenuAtStart[] = {
    {ids::kOpenImage, true},    {ids::kOpenModel, true},    {ids::kSaveModel, false},
    {ids::kSaveModelAs, false}, {ids::kSaveImageAs, false}, {ids::kSwapImage, false},
};

}  // namespace

TEST(StartUp, ShowsTheStartValuesAndRunsTheTimer) {
    TestWindow w;
    const DisplayFields& f = w.host.Fields();
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.height, 0);
    EXPECT_EQ(f.angleH, 0);
    EXPECT_EQ(f.angleV, 0);
    EXPECT_EQ(f.heightStep, 5);
    EXPECT_EQ(f.mode, "");
    EXPECT_EQ(f.prompt, "");
    EXPECT_EQ(w.host.WindowTitle(), "Vornel");
    EXPECT_EQ(w.host.TimerPeriod(), 100);
    EXPECT_EQ(w->m_bTimerOn, 1);
    EXPECT_EQ(w->m_bImageLoaded, 0);
    EXPECT_EQ(w->m_nPointCount, 0);
    // The host's menu and the dialog's own record of it are read separately, as the two must
    // agree.
    for (const MenuCase& item : kMenuAtStart) {
        EXPECT_EQ(w.host.MenuItemEnabled(item.id), item.enabledAtStart) << item.id;
        EXPECT_EQ(w->IsMenuItemEnabled(item.id), item.enabledAtStart) << item.id;
    }
    EXPECT_TRUE(w.host.ButtonEnabled(ids::kRemoveGrid));
    EXPECT_TRUE(w.host.ButtonEnabled(ids::kAttachGrid));
    EXPECT_EQ(w.TakeOutput(), "") << "start-up shows no message";
}

TEST(StartUp, BuildsHelpAndScratchPathsFromTheProgramFolder) {
    // The folder holds a space and ends in a slash; the file names are appended to it unchanged.
    TestWindow w("/opt/some where/");
    EXPECT_STREQ(w->m_szHelpPath, "/opt/some where/Orvix.hlp");
    EXPECT_STREQ(w->m_szTempImagePath, "/opt/some where/testo.bmp");
}

TEST(ResetState, ResetsToolStateAnglesCaptionsAndMenuButKeepsTheRest) {
    TestWindow w;
    // Every field gets a value other than its start value, so that both a reset and a survival can
    // be told apart from a field nobody touched.
    w->m_nHeightStep = -3;
    w->m_nAngleH = 40;
    w->m_nAngleV = -15;
    w->m_nToolMode = 2;
    w->m_nClickPhase = 2;
    w->m_nClickCount = 4;
    w->m_bGridOff = 1;
    w->m_bImageLoaded = 1;
    w->m_nPaintCount = 3;
    w->m_nPaintSnapshot = 3;
    w->m_strMode = "x";
    w->m_strPrompt = "y";
    w->m_nImageWidth = 7;
    w->m_strSourcePath = "/a.bmp";
    w->SetWindowText("a.bmp - Vornel");
    // These are the four items disabled at start-up; enabling them first shows that the reset
    // disables them again.
    for (int id : {ids::kSaveModel, ids::kSaveModelAs, ids::kSaveImageAs, ids::kSwapImage})
        w->EnableMenuItem(id, true);
    w->EnableButton(ids::kRemoveGrid, false);

    w->ResetState();

    EXPECT_EQ(w->m_nAngleH, 0);
    EXPECT_EQ(w->m_nAngleV, 0);
    EXPECT_EQ(w->m_nToolMode, 0);
    EXPECT_EQ(w->m_nClickPhase, 0);
    EXPECT_EQ(w->m_nClickCount, 0);
    EXPECT_EQ(w->m_bGridOff, 0);
    EXPECT_EQ(w->m_bImageLoaded, 0);
    EXPECT_EQ(w->m_nPaintCount, 0);
    EXPECT_EQ(w->m_nPaintSnapshot, 0);
    // Start-up leaves this flag at 1, so the reset itself clears it.
    EXPECT_EQ(w->m_bTimerOn, 0);
    EXPECT_EQ(w.host.Fields().mode, "");
    EXPECT_EQ(w.host.Fields().prompt, "");
    EXPECT_EQ(w.host.Fields().angleH, 0);
    // The member was set to -3 without updating the display, so finding -3 here also shows that
    // the reset copies the members to the display fields.
    EXPECT_EQ(w.host.Fields().heightStep, -3) << "the height step survives the reset";
    for (const MenuCase& item : kMenuAtStart)
        EXPECT_EQ(w->IsMenuItemEnabled(item.id), item.enabledAtStart) << item.id;
    // Image width, source path and title outlive the reset, so code that needs them changed has to
    // do that itself.
    EXPECT_EQ(w->m_nImageWidth, 7);
    EXPECT_EQ(w->m_strSourcePath, "/a.bmp");
    EXPECT_EQ(w.host.WindowTitle(), "a.bmp - Vornel");
    EXPECT_FALSE(w->IsButtonEnabled(ids::kRemoveGrid)) << "grid buttons are left alone";
}

TEST(HelpAndAbout, OpenTheHelpFilesAndTheAboutBox) {
    struct Case {
        int command;
        const char* printed;
    };
    // The help command and the help key open different files, while both About commands give the
    // same box.
    const Case cases[] = {
        {ids::kProgramHelp, "open\t/p/Orvix.hlp\n"},
        {ids::kHelpKey, "open\t/p/Tiemra.hlp\n"},
        {ids::kAppAbout, "about\n"},
        {ids::kSysAbout, "about\n"},
    };
    for (const Case& c : cases) {
        // A new window for each case keeps the output and the closed state of one command out of
        // the next.
        TestWindow w("/p/");
        w->SendCommand(c.command);
        EXPECT_EQ(w.TakeOutput(), c.printed) << c.command;
        EXPECT_FALSE(w.host.Closed());
    }
}

TEST(HelpAndAbout, SystemCommandsOtherThanAboutDoNothing) {
    TestWindow w;
    w->SendSysCommand(0xF060);  // close, handled by the window system itself
    // The low four bits of a system command are not part of its identity, so this still counts as
    // About. The single "about" below also shows that the command before it printed nothing.
    w->SendSysCommand(ids::kSysAbout | 0x000F);
    EXPECT_EQ(w.TakeOutput(), "about\n");
}

TEST(Closing, ExitEscapeAndEnterCloseWithoutAsking) {
    {
        TestWindow w;
        w->SendCommand(ids::kAppExit);
        EXPECT_TRUE(w.host.Closed());
        EXPECT_EQ(w.TakeOutput(), "close\n");
    }
    {
        TestWindow w;
        w->SendCancel();
        EXPECT_TRUE(w.host.Closed());
    }
    // Blanks around the number, either sign and zero are all accepted as integers.
    for (const char* text : {"5", " -7 ", "+3", "0"}) {
        TestWindow w;
        w->SendOK(text);
        EXPECT_TRUE(w.host.Closed()) << text;
    }
}

TEST(Closing, EnterWithANonIntegerStepAsksForAnIntegerAndStaysOpen) {
    // Rejected are empty text, text without digits, trailing characters, a fraction, a blank
    // between sign and digit, and a number beyond the 32-bit limit of 2147483647.
    for (const char* text : {"", "abc", "5x", "1.5", "- 3", "99999999999"}) {
        TestWindow w;
        w->SendOK(text);
        EXPECT_FALSE(w.host.Closed()) << text;
        EXPECT_EQ(w.TakeOutput(), "message\tVornel\t整数を入力してください。\n") << text;
        // Rejected text leaves the step at its start value.
        EXPECT_EQ(w->m_nHeightStep, 5);
    }
}
