/*
 * Gives the main window's controls, commands and timer the numbers that the dialog template, the
 * command dispatch and the enabling code share. SendCommand switches on the command ids, so two of
 * them with the same value would not compile. The order of kFileMenuItems matters as well: an
 * item's position there is also its index in the window's array of enabled flags.
 */
#pragma once

// Ids of the main window's controls, menu items and commands.
namespace ids {

// Resources.
inline constexpr int kAboutDialog = 100;
inline constexpr int kMainDialog = 102;
inline constexpr int kMainIcon = 128;
inline constexpr int kMainMenu = 129;
inline constexpr int kAboutMenuString = 101;

// Picture areas.
inline constexpr int kFrontAnchor = 1006;
inline constexpr int kPhotoAnchor = 1008;
inline constexpr int kSideSection = 1010;
inline constexpr int kTopSection = 1012;

// Display fields.
inline constexpr int kWidthField = 1020;
inline constexpr int kHeightField = 1021;
inline constexpr int kAngleHField = 1026;
inline constexpr int kAngleVField = 1027;
inline constexpr int kHeightStepField = 1034;
inline constexpr int kModeField = 1040;
inline constexpr int kPromptField = 1041;

// Push buttons.
inline constexpr int kTurnLeft5 = 1022;
inline constexpr int kTurnRight5 = 1023;
inline constexpr int kTiltUp5 = 1024;
inline constexpr int kTiltDown5 = 1025;
inline constexpr int kHeightStepUp = 1035;
inline constexpr int kHeightStepDown = 1036;
inline constexpr int kBackToFront = 1037;
inline constexpr int kRaiseMode = 1038;
inline constexpr int kAverageMode = 1039;
inline constexpr int kRemoveGrid = 1042;
inline constexpr int kAttachGrid = 1043;
inline constexpr int kClear = 1044;
inline constexpr int kTiltUp1 = 1045;
inline constexpr int kTiltDown1 = 1046;
inline constexpr int kTurnLeft1 = 1047;
inline constexpr int kTurnRight1 = 1048;

// Menu items and other commands.
inline constexpr int kOpenImage = 32772;
inline constexpr int kSaveImageAs = 32773;
inline constexpr int kSaveModelAs = 32777;
inline constexpr int kOpenModel = 32778;
inline constexpr int kProgramHelp = 32779;
inline constexpr int kSaveModel = 32780;
inline constexpr int kSwapImage = 32781;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kHelpKey = 57670;  // F1
// The low four bits must stay zero, because OnSysCommand masks them off before it compares: 16 to
// 31 all count as 16.
inline constexpr int kSysAbout = 16;    // system menu item

// The File menu items whose enabled state changes, in menu order.
inline constexpr int kFileMenuItems[6] = {kOpenImage,   kOpenModel,   kSaveModel,
                                          kSaveModelAs, kSaveImageAs, kSwapImage};

// Timer.
inline constexpr int kRepaintTimer = 1;
// OnTimer notes a new paint count on one tick and redraws on the next if it has not moved, so the
// views follow roughly 100 to 200 ms after the last repaint.
inline constexpr int kRepaintPeriodMs = 100;

}  // namespace ids
