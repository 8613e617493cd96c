#pragma once

#include <cstdint>
#include <vector>

#include "face/key_points.h"
#include "paint/paint_region.h"

// What the person's regions are told from, all on the picture's pixel grid
// (row-major, top row first, 1 inside).
struct RegionInputs {
    int width = 0;
    int height = 0;
    // The 68 landmarks as placed on the picture (x right, y down, a pixel's
    // centre at whole numbers).
    Landmarks landmarks{};
    // Where the face mesh covers the picture.
    std::vector<std::uint8_t> face;
    // Inside the person's outline; empty: no outline known.
    std::vector<std::uint8_t> person;
    // The pixels far darker than the light's shading of the face there
    // (LightFit::dark, and below about 0.7 of the shading, as the shape from
    // shading tells paint from shape); empty: none known.
    std::vector<std::uint8_t> dark;
};

// What the regions are for: the shape from shading (whose brows take in the
// brow ridge's shadow, which it must not read as a dent) or the painting
// (whose brows are the brows alone, the shadow painted as skin).
enum class RegionUse { Shape, Painting };

// A region per pixel, rows top first:
// - the face is the mesh's cover together with the inside of the jaw line
//   closed over the brows;
// - on it the eyes (their outlines), the brows (bands along their points),
//   the lips (their outer outline) and, as face details, the nostrils and
//   the open mouth, each grown by about a point so that it is whole; dark
//   pixels of the light fit in the band of the eyes (glasses frames, lashes)
//   count as eyes where they form more than a speck; the rest is skin;
// - off the face, inside the outline, clothes (and neck) below the chin,
//   below the jaw line and, beside the jaw, below the mouth; hair (and
//   headwear) elsewhere, that is above and beside the face; outside the
//   outline the background;
// - without an outline, everything off the face is Unknown.
// Throws std::invalid_argument when a mask's size differs from width x height
// (empty optional masks aside).
std::vector<PaintRegion> PersonRegions(const RegionInputs& inputs,
                                       RegionUse use = RegionUse::Shape);
