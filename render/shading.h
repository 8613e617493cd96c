#pragma once

#include <algorithm>
#include <cmath>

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

    // The surface z = d(column, row) with these slopes, lit; facing the
    // viewer where they are not numbers.
    LitColour ShadeSlopes(double slopeColumn, double slopeRow, Rgb8 base) const {
        const double lengthSquared = slopeColumn * slopeColumn + slopeRow * slopeRow + 1.0;
        Vec3 normal{0.0f, 0.0f, 1.0f};
        // Also false for NaN; below it the slopes fit a float.
        if (lengthSquared < kLargestLengthSquared) {
            const float inverse = 1.0f / std::sqrt(static_cast<float>(lengthSquared));
            normal = Vec3{static_cast<float>(-slopeColumn) * inverse,
                          static_cast<float>(-slopeRow) * inverse, inverse};
        }
        return Shade(normal, base);
    }

    // normal: a unit normal in the relief's axes.
    LitColour Shade(const Vec3& normal, Rgb8 base) const {
        const float toward = Dot(normal, toViewer_) < 0.0f ? -1.0f : 1.0f;
        const float light = kAmbientF + kKeyF * std::max(0.0f, toward * Dot(normal, key_)) +
                            kFillF * std::max(0.0f, toward * Dot(normal, fill_));
        float highlight = std::max(0.0f, toward * Dot(normal, halfway_));
        for (int i = 0; i < kHighlightSquarings; ++i) highlight *= highlight;
        const float shine = kShineF * highlight;
        const auto channel = [&](std::uint8_t value) {
            return std::min(kWhiteF, value * light + shine);
        };
        return {channel(base.r), channel(base.g), channel(base.b)};
    }

private:
    static constexpr float kWhiteF = 255.0f;
    static constexpr float kAmbientF = static_cast<float>(kAmbient);
    static constexpr float kKeyF = static_cast<float>(kKeyStrength);
    static constexpr float kFillF = static_cast<float>(kFillStrength);
    static constexpr float kShineF = static_cast<float>(kHighlightStrength * 255.0);
    static constexpr int kHighlightSquarings = 5;  // the highlight's power 32
    // Beyond it (and for NaN) the slopes are no surface to light.
    static constexpr double kLargestLengthSquared = 1e30;
    static float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

    Vec3 toViewer_;
    Vec3 key_;
    Vec3 fill_;
    Vec3 halfway_;
};

}  // namespace shading
