// The filament a point takes by its region: the skin held to its own
// filament against traces of light, the brows and eyes kept apart from it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "paint/region_filament.h"

namespace {

// Filaments in CIELAB: the skin's, a dark brown and a white.
constexpr Lab kSkin{70, 10, 20};
constexpr Lab kDark{20, 5, 5};
constexpr Lab kWhite{95, 0, 0};
constexpr std::uint8_t kSkinIndex = 0, kDarkIndex = 1, kWhiteIndex = 2;

TEST(RegionFilament, TheSkinIsHeldAgainstLightAndTheFeaturesStandApart) {
    const std::vector<Lab> three{kSkin, kDark, kWhite};
    const std::vector<Lab> two{kSkin, kDark};
    const SkinPaint skin{kSkin, kSkinIndex};
    // On the line from the skin to the dark brown (52.4 long), worked out by
    // hand: 0.6 of the way the brown is nearer by 10.5 (within the hold),
    // 0.7 of the way by 21.0. (55, 8, 15) is 15.9 from the skin, 36.5 from
    // the brown and 43.5 from the white; (66, 10, 19) 4.1 from the skin.
    const Lab shadedSkin{40, 7, 11};
    const Lab darkerStill{35, 6.5f, 9.5f};
    // (38, 9, 18): the skin's hue (a*, b* 2.2 from its own), 32.1 from the
    // skin and 22.6 from the brown: held. shadedSkin's a*, b* lie 9.5 from
    // the skin's.
    const Lab shadedNeck{38, 9, 18};
    const Lab lightBrow{55, 8, 15};
    const Lab skinInTheBrowBand{66, 10, 19};
    // (78, 6, 12): 12.0 from the skin (its nearest), 21.7 from the white,
    // 58.4 from the brown.
    const Lab paleBrow{78, 6, 12};
    struct Case {
        const char* what;
        Lab colour;
        PaintRegion region;
        const std::vector<Lab>* filaments;
        std::optional<SkinPaint> skin;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"a shaded skin point keeps the skin", shadedSkin, PaintRegion::Skin, &three, skin,
         kSkinIndex},
        {"a far darker skin point takes its own", darkerStill, PaintRegion::Skin, &three, skin,
         kDarkIndex},
        {"off the skin nothing is held", shadedSkin, PaintRegion::Hair, &three, skin, kDarkIndex},
        {"nor on clothes of another hue", shadedSkin, PaintRegion::Clothes, &three, skin,
         kDarkIndex},
        {"but the neck in shadow is skin", shadedNeck, PaintRegion::Clothes, &three, skin,
         kSkinIndex},
        {"without a known skin the nearest", shadedSkin, PaintRegion::Skin, &three, std::nullopt,
         kDarkIndex},
        {"a light brow takes the nearest other", lightBrow, PaintRegion::Brows, &three, skin,
         kDarkIndex},
        {"so does a light eye point", lightBrow, PaintRegion::Eyes, &three, skin, kDarkIndex},
        {"a brow lighter still takes the darker, not the white", paleBrow, PaintRegion::Brows,
         &three, skin, kDarkIndex},
        {"skin within a brow's band stays skin", skinInTheBrowBand, PaintRegion::Brows, &three,
         skin, kSkinIndex},
        {"the lips are not kept apart", lightBrow, PaintRegion::Lips, &three, skin, kSkinIndex},
        {"with two filaments a brow takes the nearest", lightBrow, PaintRegion::Brows, &two, skin,
         kSkinIndex},
        {"a white eye point takes the white", Lab{92, 0, 2}, PaintRegion::Eyes, &three, skin,
         kWhiteIndex},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegionFilament(c.colour, c.region, *c.filaments, c.skin), c.expected) << c.what;
}

// The user's own spools, in CIELAB: a white, a near-black, a red and a skin
// tone.
constexpr Lab kSpoolWhite{96, 0, 0};
constexpr Lab kNearBlack{7, 0, 0};
constexpr Lab kRed{43, 62, 37};
constexpr std::uint8_t kWhiteSpool = 0, kBlackSpool = 1, kToneSpool = 3;

TEST(SkinFilament, TheSkinTakesAFilamentOfItsHueWhereTheNearestHasNone) {
    struct Case {
        const char* what;
        Lab skin;
        Lab tone;
        std::uint8_t expected;
    };
    // Worked out by hand (ΔE*ab, hue angles atan2(b*, a*)):
    const Case cases[] = {
        // (12, 6, 7), hue 49.4: the near-black 10.5 away, the dark brown
        // (28, 12, 22), hue 61.4, 22.7 away; the red, hue 30.8, 70.7 away.
        {"a very dark skin, the near-black nearer", {12, 6, 7}, {28, 12, 22}, kToneSpool},
        // (85, 4, 9), hue 66.0: the white 14.8 away, the tone (74, 14, 23),
        // hue 58.7, 20.4 away.
        {"a very light skin, the white nearer", {85, 4, 9}, {74, 14, 23}, kToneSpool},
        // (75, 2, 3): chroma 3.6, no hue to go by: the white, 21.1 away,
        // before the brown (40, 10, 20), hue 63.4, 39.7 away.
        {"a grey skin (a black-and-white photograph)", {75, 2, 3}, {40, 10, 20}, kWhiteSpool},
        // No filament of the skin's hue within reach: a blue (30, 10, -40)
        // as the fourth; the red is of its hue (18.6 apart) but 60.2
        // further than the near-black.
        {"no filament of the skin's hue", {12, 6, 7}, {30, 10, -40}, kBlackSpool},
    };
    for (const Case& c : cases) {
        const std::vector<Lab> spools{kSpoolWhite, kNearBlack, kRed, c.tone};
        EXPECT_EQ(SkinFilament(c.skin, spools), c.expected) << c.what;
    }
}

// A dark skin's own colour (12, 6, 7) painted with the spools: its filament
// the dark brown (28, 12, 22), although the near-black is nearer to it.
TEST(RegionFilament, ASkinPointNearTheSkinsOwnColourKeepsTheSkinsFilament) {
    const Lab ownSkin{12, 6, 7};
    const std::vector<Lab> spools{kSpoolWhite, kNearBlack, kRed, Lab{28, 12, 22}};
    const SkinPaint skin{ownSkin, kToneSpool};
    // (8, 4, 5): 4.9 from the skin's colour, though 6.5 from the near-black
    // and 27.4 from the brown.
    EXPECT_EQ(RegionFilament({8, 4, 5}, PaintRegion::Skin, spools, skin), kToneSpool);
    // (3, 0, 0): 12.9 from the skin's colour, 4.0 from the near-black and
    // 35.4 from the brown: its own.
    EXPECT_EQ(RegionFilament({3, 0, 0}, PaintRegion::Skin, spools, skin), kBlackSpool);
    // Off the skin nothing is held.
    EXPECT_EQ(RegionFilament({8, 4, 5}, PaintRegion::Hair, spools, skin), kBlackSpool);
}

}  // namespace
