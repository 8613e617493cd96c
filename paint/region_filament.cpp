/*
 * Decides which filament paints a colour when plain nearest-colour matching would spoil a face.
 * SkinFilament settles the skin's filament first, and its result goes into the SkinPaint that
 * RegionFilament then compares every point with. Distances are mostly kept squared, and roots are
 * taken only where two distances are added or subtracted.
 */
#include "paint/region_filament.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;

// Fewer filaments leave no other for a feature but the background's or the hair's.
constexpr std::size_t kFeaturesApartFrom = 3;

// The neck under the jaw: a point of the clothes and neck of the skin's hue
// that is darker than the skin is skin in its shadow.
bool ShadedNeck(const Lab& colour, PaintRegion region, const SkinPaint& skin) {
    const float da = colour.a - skin.colour.a;
    const float db = colour.b - skin.colour.b;
    return region == PaintRegion::Clothes && colour.l < skin.colour.l &&
           da * da + db * db < kSkinHue * kSkinHue;
}

// The hue angle of a colour in degrees.
float HueOf(const Lab& colour) { return std::atan2(colour.b, colour.a) * kDegreesPerRadian; }

}  // namespace

std::uint8_t SkinFilament(const Lab& skin, std::span<const Lab> filaments) {
    std::uint8_t best = static_cast<std::uint8_t>(NearestColour(skin, filaments));
    // A nearly grey skin has no dependable hue angle, so the nearest filament stands.
    if (filaments.empty() || std::hypot(skin.a, skin.b) < kLeastHueChroma) return best;
    // With the nearest filament at distance 5, those of the skin's hue may lie up to 25 away.
    const float reach = std::sqrt(DeltaE76Squared(filaments[best], skin)) + kSkinHueReach;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < filaments.size(); ++k) {
        const Lab& filament = filaments[k];
        if (std::hypot(filament.a, filament.b) < kLeastHueChroma) continue;
        // The remainder wraps the difference around the circle: 170 and -170 degrees are 20 apart,
        // not 340.
        const float apart = std::abs(std::remainder(HueOf(filament) - HueOf(skin), 360.0f));
        if (apart > kSkinHueApart) continue;
        const float distance = DeltaE76Squared(filament, skin);
        if (distance <= reach * reach && distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(k);
        }
    }
    return best;
}

std::uint8_t RegionFilament(const Lab& colour, PaintRegion region, std::span<const Lab> filaments,
                            const std::optional<SkinPaint>& skin) {
    // One pass finds three candidates: the nearest of all, the nearest that is not the skin's, and
    // the nearest with a lower L* than the skin's filament.
    std::uint8_t nearest = 0;
    std::uint8_t nearestOther = 0;
    std::uint8_t nearestDarker = 0;
    float nearestDistance = std::numeric_limits<float>::infinity();
    float otherDistance = std::numeric_limits<float>::infinity();
    float darkerDistance = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < filaments.size(); ++k) {
        const float d = DeltaE76Squared(colour, filaments[k]);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = static_cast<std::uint8_t>(k);
        }
        if (skin && k != skin->filament && d < otherDistance) {
            otherDistance = d;
            nearestOther = static_cast<std::uint8_t>(k);
        }
        if (skin && skin->filament < filaments.size() &&
            filaments[k].l < filaments[skin->filament].l && d < darkerDistance) {
            darkerDistance = d;
            nearestDarker = static_cast<std::uint8_t>(k);
        }
    }
    // Here the skin's filament is not the nearest, so the question is whether the point should be
    // pulled back to it. Without a usable skin index nothing can be pulled.
    if (!skin || skin->filament >= filaments.size() || nearest != skin->filament) {
        if (!skin || skin->filament >= filaments.size() ||
            (region != PaintRegion::Skin && !ShadedNeck(colour, region, *skin)))
            return nearest;
        if (region == PaintRegion::Skin &&
            DeltaE76Squared(colour, skin->colour) <= kSkinHold * kSkinHold)
            return skin->filament;
        const float toSkin = std::sqrt(DeltaE76Squared(colour, filaments[skin->filament]));
        // The roots matter, since the hold is a difference of distances: 30 to the skin's filament
        // and 20 to the nearest differ by 10, within 12, so the skin's filament wins.
        return toSkin - std::sqrt(nearestDistance) <= kSkinHold ? skin->filament : nearest;
    }
    // From here on the nearest is the skin's filament, which only a brow or eye point clearly off
    // the skin's colour gives up.
    if (IsDarkFeature(region) && filaments.size() >= kFeaturesApartFrom &&
        DeltaE76Squared(colour, skin->colour) > kFeatureApart * kFeatureApart)
        return std::isfinite(darkerDistance) ? nearestDarker : nearestOther;
    return nearest;
}
