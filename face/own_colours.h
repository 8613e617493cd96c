#pragma once

#include <span>

#include "face/face_light.h"
#include "face/face_picture.h"
#include "paint/paint_region.h"

struct OwnColourOptions {
    // The shading divided out is held at least this share of the skin's
    // median shading, so that a face turned from the light, or a mesh's
    // normal turned further than the face, gets no glare (chosen on the
    // faces of known shape with the average face as their mesh).
    double shadingFloor = 0.5;
    // The width (Gaussian deviation) of the slow light variation taken out
    // of hair, clothes and background, as a share of the picture's larger
    // side.
    double regionBlur = 0.2;
    // That variation is taken out by a factor of at most this much (or its
    // inverse): a region's own dark or light parts are not made alike.
    double largestRegionGain = 1.5;
};

// The person's own colours, the photograph's light taken out, as 8-bit sRGB
// per pixel (rows top first; all inputs on the picture's pixel grid):
// - on the face (skin, brows, eyes, lips, face details) each pixel's linear
//   colour divided by the shading the light puts on the face mesh's normal
//   there (the nearest normal on the face where the mesh has none), the
//   shading held at least shadingFloor of the skin's median, then scaled so
//   that the skin's median luminance is the photograph's: an evenly lit skin
//   keeps about its photographed brightness, whatever the light's units;
// - in hair, clothes and background each pixel's linear colour times the
//   region's median luminance over the region's own blurred luminance
//   around it (a wide Gaussian within the region, the factor bounded by
//   largestRegionGain);
// - Unknown pixels, and every pixel when there are no normals (no face was
//   found) or the light gives the skin no positive shading: the photograph's.
// normals: the face mesh's at true proportions, NaN off the mesh, smooth as
// the surface is (its vertex normals interpolated, or NormalsOf its depth in
// pixels blurred over the triangles' grain: a facet's edge would print into
// the colours). Throws std::invalid_argument when the regions'
// or a non-empty normals' count differs from the picture's pixels.
FacePicture OwnColours(const FacePicture& photo, std::span<const PaintRegion> regions,
                       std::span<const SurfaceNormal> normals, const FaceLight& light,
                       const OwnColourOptions& options = {});
