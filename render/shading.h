#pragma once

#include <span>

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

// The same lights turned into the relief's own axes for one picture, so that
// a normal of the relief is lit as Shade lights it turned, without turning
// it: what a picture lit pixel by pixel does for every pixel, in single
// precision (plenty for 8-bit colours).
class TurnedLights {
public:
    explicit TurnedLights(const ViewRotation& rotation);

    // The surface z = d(column, row) with the slopes slopeColumn[i],
    // slopeRow[i], lit: each colour channel c becomes c * factor[i] +
    // shine[i] (to be held at 255); facing the viewer where the slopes are
    // not numbers. All spans have one length. One loop without branches, so
    // that the compiler lights several places at a time.
    void LightSlopes(std::span<const float> slopeColumn, std::span<const float> slopeRow,
                     std::span<float> factor, std::span<float> shine) const;

private:
    Vec3 toViewer_;
    Vec3 key_;
    Vec3 fill_;
    Vec3 halfway_;
};

}  // namespace shading
