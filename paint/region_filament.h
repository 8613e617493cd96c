#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "paint/cielab.h"
#include "paint/paint_region.h"

// The skin's own colour hardly varies: what varies on it is light the
// photograph left behind (a shaded side, a fold's shadow). A skin point
// keeps the skin's filament unless another is nearer by more than this
// (ΔE*ab), so such traces do not paint patches; a mole or a frame, far
// darker, still takes its own.
inline constexpr float kSkinHold = 12.0f;

// A point of the neck (the clothes' region) whose a*, b* lie this near the
// skin's (ΔE*ab in a*, b* alone) and that is darker is skin in shadow.
inline constexpr float kSkinHue = 6.0f;

// A brow or eye point this far (ΔE*ab) from the skin's own colour shows the
// feature; nearer, it is skin that the feature's outline took in.
inline constexpr float kFeatureApart = 6.0f;

// The skin's filament is of the skin's hue when the palette has one: a
// filament of at least this chroma (C*ab) whose hue angle lies within
// kSkinHueApart degrees of the skin's, when the skin has that chroma too,
// and no further from the skin than kSkinHueReach (ΔE*ab) beyond the
// nearest filament (a red is not a dark skin's).
inline constexpr float kLeastHueChroma = 8.0f;
inline constexpr float kSkinHueApart = 35.0f;
inline constexpr float kSkinHueReach = 20.0f;

// The skin as the painting knows it: its own colour (the median of its
// points) and the filament that paints it.
struct SkinPaint {
    Lab colour;
    std::uint8_t filament = 0;
};

// The filament that paints the skin of own colour `skin`: the nearest
// (CIE76) of the filaments of the skin's hue within reach, or the nearest of
// all when none is. A dark skin's own lightness is the least certain part of it (the light
// taken out, the photograph's few dark levels): by distance alone it would
// take a near-black over a dark brown.
std::uint8_t SkinFilament(const Lab& skin, std::span<const Lab> filaments);

// The filament a point of `region` takes among `filaments` (CIELAB): the
// nearest, except that
// - a skin point keeps the skin's filament while it lies within kSkinHold
//   of the skin's own colour, or the skin's filament within kSkinHold of the
//   nearest distance; so does, by the latter, a darker point of the neck of
//   the skin's hue (kSkinHue), the skin in the jaw's shadow;
// - with three or more filaments, a brow or eye point that is not of the
//   skin's colour (kFeatureApart) never takes the skin's filament but the
//   nearest darker one (the nearest other when none is darker), so the
//   features stand apart from the skin as a painter would paint them: light
//   brows in the hair's brown rather than in a pale backdrop's grey.
// Without a skin every point takes the nearest.
std::uint8_t RegionFilament(const Lab& colour, PaintRegion region, std::span<const Lab> filaments,
                            const std::optional<SkinPaint>& skin);
