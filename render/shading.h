#pragma once

#include "mesh/mesh_types.h"
#include "render/view_rotation.h"

// A colour channel by channel, 0 to 255, before rounding.
struct LitColour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// The light on the relief, fixed to the viewer: a key light from the upper
// left, a weak fill light from the lower right, ambient light and a soft
// highlight of the key light (Blinn-Phong, seen from straight ahead).
namespace shading {

inline constexpr double kAmbient = 0.22;
inline constexpr double kKeyStrength = 0.8;
inline constexpr double kFillStrength = 0.25;
inline constexpr double kHighlightStrength = 0.3;

// normal: a unit normal in view axes (x right, y up, z toward the viewer).
// The side that faces away is lit as the side that faces the viewer, so the
// back of the relief is seen lit too.
LitColour Shade(const Vec3d& normal, Rgb8 base);

}  // namespace shading
