/*
 * Lays out the main window as constant tables in dialog units and converts such units to pixels.
 * Small constexpr builders fill in the control rows, and the dialog record refers to the control
 * and menu arrays through spans that take their length from them, so a new row needs no count
 * changed. MainDialog hands out that record; its positions and sizes become pixels through
 * UnitsToPixelsX and UnitsToPixelsY.
 */
#include "ui/dialog_template.h"

#include "ui/control_ids.h"

namespace dialog_template {
namespace {

// Average character cell of the dialog font, in pixels; a dialog unit is a
// quarter of its width and an eighth of its height.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;
constexpr int kQuartersPerBase = 4;
constexpr int kEighthsPerBase = 8;

constexpr int kBlankSize = 15;  // the nine pictures that show nothing
// They have no place of their own in the layout: a row in the free lower left.
constexpr int kBlankRowX = 5;
constexpr int kBlankRowY = 255;

constexpr ControlTemplate Picture(int id, int x, int y, int width, int height) {
    return {id, ControlKind::Picture, "", x, y, width, height, false, Align::Left};
}
// Slots 0 to 8 stand side by side: slot 8 starts at 5 + 8 * 15 = 125 and ends at 140, and the row
// ends at 270 of the dialog's 278 units of height.
constexpr ControlTemplate Blank(int id, int slot) {
    return Picture(id, kBlankRowX + slot * kBlankSize, kBlankRowY, kBlankSize, kBlankSize);
}
constexpr ControlTemplate Frame(int id, int x, int y, int width, int height) {
    return {id, ControlKind::SunkenFrame, "", x, y, width, height, false, Align::Left};
}
constexpr ControlTemplate Field(int id, int x, int y, int width, int height, bool readOnly,
                                Align align) {
    return {id, ControlKind::Edit, "", x, y, width, height, readOnly, align};
}
constexpr ControlTemplate Button(int id, const char* text, int x, int y, int width, int height) {
    return {id, ControlKind::PushButton, text, x, y, width, height, false, Align::Left};
}
constexpr ControlTemplate Label(const char* text, int x, int y, int width, int height) {
    return {kNoId, ControlKind::Label, text, x, y, width, height, false, Align::Left};
}

// The turn buttons flank the angle fields at 190, with the 5 buttons outside the 1 buttons: 145
// and 165 on the left, 215 and 235 on the right, each 20 wide.
constexpr ControlTemplate kControls[] = {
    Blank(1005, 0),
    Picture(ids::kFrontAnchor, 90, 5, 15, 12),
    Blank(1007, 1),
    Picture(ids::kPhotoAnchor, 180, 5, 15, 15),
    Blank(1009, 2),
    Frame(ids::kSideSection, 270, 5, 175, 110),
    Blank(1011, 3),
    Frame(ids::kTopSection, 270, 125, 90, 110),
    Blank(1013, 4),
    Blank(1014, 5),
    Blank(1015, 6),
    Blank(1016, 7),
    Blank(1017, 8),
    Field(ids::kWidthField, 30, 25, 30, 10, true, Align::Right),
    Field(ids::kHeightField, 30, 40, 30, 10, true, Align::Right),
    Button(ids::kTurnLeft5, "左", 145, 195, 20, 20),
    Button(ids::kTurnRight5, "右", 235, 195, 20, 20),
    Button(ids::kTiltUp5, "上", 190, 150, 20, 20),
    Button(ids::kTiltDown5, "下", 190, 245, 20, 20),
    Field(ids::kAngleHField, 190, 195, 20, 12, true, Align::Right),
    Field(ids::kAngleVField, 190, 210, 20, 12, true, Align::Right),
    Field(ids::kHeightStepField, 50, 175, 20, 12, false, Align::Right),
    Button(ids::kHeightStepUp, "+", 75, 175, 20, 15),
    Button(ids::kHeightStepDown, "-", 25, 175, 20, 15),
    Button(ids::kBackToFront, "正面に戻す", 215, 165, 45, 20),
    Button(ids::kRaiseMode, "高低", 25, 150, 70, 20),
    Button(ids::kAverageMode, "平均", 100, 150, 35, 20),
    Field(ids::kModeField, 25, 125, 65, 15, true, Align::Left),
    Field(ids::kPromptField, 100, 125, 145, 15, true, Align::Left),
    Button(ids::kRemoveGrid, "グリッドを外す", 20, 60, 55, 20),
    Button(ids::kAttachGrid, "グリッドを付ける", 20, 85, 55, 20),
    Button(ids::kClear, "クリア", 140, 150, 30, 20),
    Button(ids::kTiltUp1, "上", 190, 170, 20, 20),
    Button(ids::kTiltDown1, "下", 190, 225, 20, 20),
    Button(ids::kTurnLeft1, "左", 165, 195, 20, 20),
    Button(ids::kTurnRight1, "右", 215, 195, 20, 20),
    Label("画像のサイズ", 20, 15, 45, 8),
    Label("横", 20, 25, 8, 10),
    Label("縦", 20, 40, 10, 10),
};

// The first six items follow the order of ids::kFileMenuItems; Exit is not in that list, so the
// window keeps no enabled flag for it. The letter after & differs for each item of the popup.
constexpr MenuItemTemplate kFileItems[] = {
    {ids::kOpenImage, "画像を開く(&O)"},
    {ids::kOpenModel, "立体画像を開く(&C)"},
    {ids::kSaveModel, "立体画像を上書き保存(&S)"},
    {ids::kSaveModelAs, "名前を付けて立体画像を保存(&A)"},
    {ids::kSaveImageAs, "名前を付けて画像を保存(&B)"},
    {ids::kSwapImage, "画像の交換(&K)"},
    {ids::kAppExit, "終了(&X)"},
};

constexpr MenuItemTemplate kHelpItems[] = {
    {ids::kProgramHelp, "Vornelのヘルプ(&H)"},
    {ids::kAppAbout, "バージョン情報(&A)"},
};

constexpr PopupTemplate kMenu[] = {
    {"ファイル(&F)", kFileItems},
    {"ヘルプ(&H)", kHelpItems},
};

constexpr DialogTemplate kMainDialog = {"Vornel", 452, 278, "ＭＳ Ｐゴシック", 8, kControls, kMenu};

// Integer division truncates, so half the divisor is added to the magnitude first: 90 / 4 becomes
// (90 + 2) / 4 = 23, and -90 / 4 becomes -23. The denominator must be positive.
int RoundedQuotient(int numerator, int denominator) {
    // Half away from zero, so negative positions mirror positive ones.
    return numerator >= 0 ? (numerator + denominator / 2) / denominator
                          : -((-numerator + denominator / 2) / denominator);
}

}  // namespace

const DialogTemplate& MainDialog() { return kMainDialog; }

// A position and a width converted apart can miss the converted right edge by a pixel: 5 gives 8
// and 15 gives 23, together 31, while 20 gives 30.
int UnitsToPixelsX(int units) { return RoundedQuotient(units * kBaseUnitX, kQuartersPerBase); }

int UnitsToPixelsY(int units) { return RoundedQuotient(units * kBaseUnitY, kEighthsPerBase); }

}  // namespace dialog_template
