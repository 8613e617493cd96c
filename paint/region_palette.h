#pragma once

#include <span>

#include "mesh/mesh_types.h"
#include "paint/filament_palette.h"
#include "paint/paint_region.h"

// Chooses `count` filament colours (clamped to kFewestFilaments..
// kMostFilaments) from the person's own colours, one per point with its
// region, so that the filaments go to the parts of the person rather than to
// the most points:
// - the skin has a filament of its own: the median of its colours in CIELAB
//   (skin points more than 25 L* darker than that, a glasses frame over the
//   skin, count as dark features);
// - with 3 or more, the dark features (brows, eyes) have one: the median of
//   their points darker than the skin, moved away from the skin's until it
//   is at least a near-duplicate's distance from it and takes no more than 3 %
//   of the skin's points;
// - the rest go to the main colour (the heaviest of its k-means clusters,
//   colour_clustering.h) of each of the largest remaining regions (hair,
//   clothes, background, points without a label), largest first; then of
//   the lips and the other face details; then to the other clusters of any
//   region but the skin, the most points first.
// A large region whose main colour lies within ΔE*ab 20 of a filament
// already chosen waits until the other regions, small ones too, have theirs. A colour
// within ΔE*ab 10 of one already chosen, or that would take more than 1 % of
// the skin's points from the skin's filament (as the painting gives them,
// region_filament.h), is passed over, so the palette may have fewer colours
// than asked. The colours are ordered by how
// many points lie nearest to each, most first. Deterministic. Without regions
// (none given, a count that differs from the colours', or all Unknown) the
// palette is ChooseFilaments's of the colours.
FilamentPalette ChooseFilamentsByRegion(std::span<const Rgb8> own,
                                        std::span<const PaintRegion> regions, int count);
