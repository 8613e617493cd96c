// Typed palettes and filament counts: what is read and what is refused.
#include <gtest/gtest.h>

#include <string>

#include "paint/filament_palette.h"
#include "paint/paint_options.h"

namespace {

// Sixteen distinct blues, #000000 to #0000F0 in steps of 16, make the longest palette the tests
// expect to be read. Texts go through ParsePalette, or through ParseFilaments, which takes a count
// or a list of colours; both return nullopt on success and a PaletteProblem otherwise, so each
// test checks the result and then the object passed in.
std::string Sixteen() {
    std::string text;
    for (int k = 0; k < 16; ++k)
        text += (k ? ",#0000" : "#0000") + std::string(1, "0123456789ABCDEF"[k]) + "0";
    return text;
}

}  // namespace

TEST(FilamentPalette, ReadsTwoToSixteenColoursInTheirOrder) {
    FilamentPalette palette;
    ASSERT_EQ(ParsePalette(" #ff8000 , #0A0b0C", palette), std::nullopt);
    EXPECT_EQ(palette.colours, (std::vector<Rgb8>{{255, 128, 0}, {10, 11, 12}}));
    EXPECT_EQ(PaletteText(palette), "#FF8000,#0A0B0C");
    // The palette still holds the two colours from above, so a count of 16 also shows that a parse
    // replaces them and does not append.
    ASSERT_EQ(ParsePalette(Sixteen(), palette), std::nullopt);
    EXPECT_EQ(palette.Count(), 16);
    EXPECT_EQ(palette.colours[15], (Rgb8{0, 0, 0xF0}));
}

TEST(FilamentPalette, RefusesBadEntriesCountsAndRepeatsLeavingThePaletteAsItWas) {
    const struct {
        std::string text;
        PaletteProblem problem;
    } cases[] = {
        {"", PaletteProblem::NotAColour},
        {"#FF0000,", PaletteProblem::NotAColour},
        {"#FF000,#00FF00", PaletteProblem::NotAColour},
        {"FF0000,#00FF00", PaletteProblem::NotAColour},
        {"#FF0000,#00FG00", PaletteProblem::NotAColour},
        {"#FF0000", PaletteProblem::Count},
        {Sixteen() + ",#123456", PaletteProblem::Count},
        {"#FF0000,#00FF00,#ff0000", PaletteProblem::Repeated},
    };
    for (const auto& c : cases) {
        // One colour is fewer than a successful parse can leave, so a count of 1 afterwards shows
        // that nothing was stored.
        FilamentPalette palette{{Rgb8{1, 2, 3}}};
        EXPECT_EQ(ParsePalette(c.text, palette), c.problem) << c.text;
        EXPECT_EQ(palette.Count(), 1) << c.text;
    }
}

TEST(PaintOptions, FilamentsAreACountFromTwoToSixteenOrAPalette) {
    PaintOptions options;
    ASSERT_EQ(ParseFilaments("16", options), std::nullopt);
    EXPECT_TRUE(options.Automatic());
    EXPECT_EQ(options.AskedCount(), 16);
    ASSERT_EQ(ParseFilaments("#000000,#FFFFFF,#808080", options), std::nullopt);
    EXPECT_FALSE(options.Automatic());
    EXPECT_EQ(options.AskedCount(), 3);
    // The empty text is a bad count here, while ParsePalette reports it as NotAColour.
    for (const char* bad : {"1", "17", "0", "-4", "4x", "", "four"}) {
        PaintOptions kept;
        EXPECT_EQ(ParseFilaments(bad, kept), PaletteProblem::Count) << bad;
        EXPECT_EQ(kept.AskedCount(), kDefaultFilamentCount) << bad;
    }
    EXPECT_EQ(ParseFilaments("#000000,#000000", options), PaletteProblem::Repeated);
}
