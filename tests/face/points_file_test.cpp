// Points files: the six names, comments and blank lines, every kind of
// mistake named with its line, the bitmap's bounds, and the written form
// read back.
#include "face/points_file.h"

#include <gtest/gtest.h>

namespace {

// The lines try different allowed forms: a tab, two blanks, a carriage return before the newline,
// a plus sign, an exponent, a negative fraction.
constexpr char kGood[] =
    "# eyes first\n"
    "left-eye 46 66\n"
    "\n"
    "right-eye\t78.5  68\r\n"
    "   # indented comment\n"
    "nose-tip 62 +85\n"
    "chin 59 121\n"
    "mouth-left 45 94e0\n"
    "mouth-right -0.25 95";  // no newline at the end

TEST(PointsFile, ReadsTheSixPointsInAnyOrder) {
    const KeyPoints points = ParsePointsFile(kGood);
    // KeyPoints holds the chin last, whatever its place in the text; 94e0 reads as 94 and +85 as
    // 85.
    const KeyPoints expected = {{{46, 66}, {78.5, 68}, {62, 85}, {45, 94}, {-0.25, 95}, {59, 121}}};
    EXPECT_EQ(points, expected);
    // The written form has two decimals, so this exact comparison needs coordinates such as 78.5
    // and -0.25 that fit in them.
    EXPECT_EQ(ParsePointsFile(FormatPointsFile(points)), points);
    EXPECT_EQ(FormatPointsFile(points).substr(0, 20), "left-eye 46.00 66.00");
}

TEST(PointsFile, NamesEveryMistake) {
    // Lacks left-eye and chin, so the first case adds one and leaves exactly the other missing.
    const std::string rest = "right-eye 1 1\nnose-tip 1 1\nmouth-left 1 1\nmouth-right 1 1\n";
    struct Case {
        std::string text;
        const char* message;
    };
    // A bad line is reported ahead of missing points, since the texts with one lack names too. For
    // an empty text the first name in KeyPoints order is given.
    const Case cases[] = {
        {"left-eye 1 1\n" + rest, "missing point: chin"},
        {"", "missing point: left-eye"},
        {"left-eye 1 1\nleft-eye 2 2\n", "line 2: repeated point: left-eye"},
        {"nose 1 1\n", "line 1: unknown point name: nose"},
        {"Left-Eye 1 1\n", "line 1: unknown point name: Left-Eye"},
        {"left-eye 1\n", "line 1: expected NAME X Y"},
        {"left-eye 1 2 3\n", "line 1: expected NAME X Y"},
        {"chin 1 1\nleft-eye one 1\n", "line 2: not a number: one"},
        {"left-eye 1 2px\n", "line 1: not a number: 2px"},
        {"left-eye 1 nan\n", "line 1: not a number: nan"},
        {"left-eye 1 inf\n", "line 1: not a number: inf"},
        {"left-eye 1 ++2\n", "line 1: not a number: ++2"},
        {"left-eye 1,5 2\n", "line 1: not a number: 1,5"},
    };
    for (const Case& c : cases) {
        try {
            ParsePointsFile(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const PointsFileError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
    }
}

TEST(PointsFile, PointsMustLieOnTheBitmapWithTheEyesApart) {
    // The limits lie half a pixel beyond columns 0 to 9 and rows 0 to 11 and are themselves
    // allowed: the left eye is at both low ones, the chin at 11.5.
    const KeyPoints inside = {{{-0.5, -0.5}, {9.5, 0}, {5, 5}, {2, 7}, {8, 7}, {5, 11.5}}};
    EXPECT_NO_THROW(CheckKeyPoints(inside, 10, 12));
    struct Case {
        int index;
        BitmapPoint at;
        const char* message;
    };
    // Each case moves one point of the valid set. The last keeps both eyes on the bitmap but 1.4 -
    // (-0.5) = 1.9 pixels apart, so only their distance can be refused.
    const Case cases[] = {
        {0, {-0.51, 3}, "left-eye lies outside the 10 x 12 bitmap"},
        {5, {5, 11.51}, "chin lies outside the 10 x 12 bitmap"},
        {3, {10, 7}, "mouth-left lies outside the 10 x 12 bitmap"},
        {1, {1.4, -0.5}, "the eyes are less than 2 pixels apart"},
    };
    for (const Case& c : cases) {
        KeyPoints points = inside;
        points[c.index] = c.at;
        try {
            CheckKeyPoints(points, 10, 12);
            ADD_FAILURE() << c.message;
        } catch (const PointsFileError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace
