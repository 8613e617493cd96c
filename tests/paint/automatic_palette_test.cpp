// The palette chosen from a photograph: the colours it is made of, most
// points first, the same every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "paint/automatic_palette.h"

namespace {

// Four groups of two close shades each, with 40, 30, 20 and 10 points.
struct Group {
    Rgb8 first, second;
    int points;
};
constexpr Group kGroups[] = {
    {{200, 30, 30}, {202, 30, 30}, 40},
    {{20, 160, 40}, {20, 162, 40}, 30},
    {{30, 40, 200}, {30, 40, 202}, 20},
    {{240, 230, 60}, {240, 232, 60}, 10},
};

std::vector<Rgb8> Photograph() {
    std::vector<Rgb8> photo;
    for (const Group& g : kGroups)
        for (int i = 0; i < g.points; ++i) photo.push_back(i % 2 ? g.second : g.first);
    return photo;
}

bool Near(Rgb8 p, Rgb8 q) {
    return std::abs(p.r - q.r) <= 2 && std::abs(p.g - q.g) <= 2 && std::abs(p.b - q.b) <= 2;
}

}  // namespace

TEST(AutomaticPalette, FindsTheGroupsMostPointsFirstWhateverTheOrderOfThePoints) {
    std::vector<Rgb8> photo = Photograph();
    const FilamentPalette palette = ChooseFilaments(photo, 4);
    ASSERT_EQ(palette.Count(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(Near(palette.colours[static_cast<std::size_t>(k)], kGroups[k].first)) << k;

    // The same photograph gives the same palette, also with its points shuffled.
    EXPECT_EQ(ChooseFilaments(photo, 4).colours, palette.colours);
    std::shuffle(photo.begin(), photo.end(), std::mt19937(7));
    EXPECT_EQ(ChooseFilaments(photo, 4).colours, palette.colours);
}

TEST(AutomaticPalette, APhotographOfFewerColoursGivesFewerFilaments) {
    const std::vector<Rgb8> photo = {{9, 9, 9}, {250, 0, 0}, {250, 0, 0}, {9, 9, 9}, {250, 0, 0}};
    EXPECT_EQ(ChooseFilaments(photo, 4).colours, (std::vector<Rgb8>{{250, 0, 0}, {9, 9, 9}}));
    EXPECT_EQ(AvailableFilaments(photo, 4), 2);
    EXPECT_EQ(AvailableFilaments(Photograph(), 4), 4);
    EXPECT_EQ(ChooseFilaments({}, 4).Count(), 0);
}
