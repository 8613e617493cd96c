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

}  // namespace
