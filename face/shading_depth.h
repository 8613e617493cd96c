#pragma once

#include <cstdint>
#include <vector>

#include "face/face_light.h"

// What the shape from the photograph's shading is solved from, all on the
// picture's pixel grid (row-major, top row first).
struct ShadingInputs {
    int width = 0;
    int height = 0;
    // The face's depth as known before (a face mesh placed on the picture), at
    // true proportions in pixel units, nearer higher; NaN off the face.
    std::vector<double> reference;
    // The picture's brightness, in linear light (LinearLuminance).
    std::vector<double> luminance;
    // 1 where the surface is skin of one colour, so that its shading tells
    // its shape.
    std::vector<std::uint8_t> skin;
    // 1 where the surface changes colour rather than shape (brows, eyes, lips,
    // nostrils, frames, hair): no shading equations, the depth follows the
    // reference and the skin around. Empty: none known.
    std::vector<std::uint8_t> painted;
};

// The solve's weights, for brightness divided by the skin's median and depths
// in pixels. The defaults were chosen on rendered faces of known shape.
struct ShadingOptions {
    LightTerms terms = LightTerms::FirstOrder;
    // How often the light is fitted anew on the shape found with the last one;
    // 0: the light fitted on the reference alone and no departure solved
    // (for what needs only the light).
    int rounds = 2;
    // The weight of the departure's curvature (its discrete Laplacian).
    double smoothness = 1.0;
    // The pull of the departure towards 0 on skin, on painted pixels (and on
    // skin the light explains badly), and on the face's border.
    double skinHold = 1e-5;
    double paintedHold = 1e-4;
    double borderHold = 1.0;
    // No shading equation where the normal faces the light's direction at
    // less than this cosine: there the light is clipped, no longer linear.
    double facingFloor = 0.02;
    // Pixels the light explains badly whose brightness is below this share
    // of their shading (or above its inverse) count as painted (or glossy);
    // other outliers are shape the reference lacks.
    double paintedShare = 0.7;
};

// The depth the shading tells: the light fitted robustly over the skin on the
// reference's normals, then the departure from the reference whose shading
// under that light matches the brightness on the skin, smooth and held
// lightly to 0 (Kemelmacher-Shlizerman and Basri's linear form: the normals'
// lengths from the shape known so far make the image equation linear in the
// depth; one sparse least-squares solve per round), the light fitted anew on
// the shape found, and solved again.
struct ShadingRelief {
    // The departure from the reference in its units; NaN off the face. The
    // recovered depth is reference + departure.
    std::vector<double> departure;
    // The light last fitted, for brightness divided by the skin's median.
    FaceLight light;
    double skinMedian = 0;
    // The pixels the shading equations left out: painted, facing away from
    // the light or explained badly by it.
    std::vector<std::uint8_t> unexplained;
};

// Throws std::invalid_argument when the grids' sizes differ from width x
// height (an empty painted mask aside).
ShadingRelief SolveShadingDepth(const ShadingInputs& inputs, const ShadingOptions& options = {});
