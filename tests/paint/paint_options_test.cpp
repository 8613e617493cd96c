// Where the painting's colours come from: read from --paint-from.
#include <gtest/gtest.h>

#include <string_view>

#include "paint/paint_options.h"

// ParsePaintFrom stores a source and returns nullopt when the whole text matches a known word;
// another case, a trailing blank or a list of two words is refused and the option is not touched.
TEST(PaintOptions, PaintsByTheOwnColoursUnlessThePhotographIsAskedFor) {
    PaintOptions options;
    EXPECT_EQ(options.paintFrom, PaintSource::Own);
    ASSERT_EQ(ParsePaintFrom("photo", options), std::nullopt);
    EXPECT_EQ(options.paintFrom, PaintSource::Photo);
    ASSERT_EQ(ParsePaintFrom("own", options), std::nullopt);
    EXPECT_EQ(options.paintFrom, PaintSource::Own);

    // Photo is not the default, so a refusal that reset the option to Own would show.
    options.paintFrom = PaintSource::Photo;
    for (const std::string_view bad : {"", "Own", "photo ", "light", "own,photo"}) {
        EXPECT_EQ(ParsePaintFrom(bad, options), PaintSourceProblem::Unknown) << bad;
        EXPECT_EQ(options.paintFrom, PaintSource::Photo) << "left as it was after " << bad;
    }
    EXPECT_EQ(EnglishReason(PaintSourceProblem::Unknown), "expected own or photo");
}
