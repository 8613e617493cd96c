#include "render/relief_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/shading.h"
#include "render/viridis.h"

namespace {

// Share of the picture's shorter side that the relief's sphere fills.
constexpr double kFitFraction = 0.92;
// A relief of one point still has a size to fit.
constexpr double kSmallestRadius = 0.5;
// The flat relief's place in the depth colour map: its middle.
constexpr double kFlatDepthShade = 0.5;
constexpr Rgb8 kClay{214, 206, 192};

bool ValidSize(int side) { return side >= 1 && side <= ReliefRenderer::kMaxSide; }

Vec3d ToDouble(const Vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

void ReliefRenderer::SetMesh(ReliefMesh mesh) {
    mesh_ = std::move(mesh);
    const std::size_t count = mesh_.positions.size();
    // Whatever mesh comes, every index used while drawing lies inside it.
    mesh_.normals.resize(count, Vec3{0.0f, 0.0f, 1.0f});
    mesh_.colours.resize(count);
    std::erase_if(mesh_.triangles, [count](const Triangle& t) {
        return t.a >= count || t.b >= count || t.c >= count;
    });
    screen_.resize(count);
    drawable_.resize(count);

    // The box around every point with a finite depth.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    Vec3d low{kInf, kInf, kInf};
    Vec3d high{-kInf, -kInf, -kInf};
    for (const Vec3& p : mesh_.positions) {
        if (!std::isfinite(p.z)) continue;
        low = {std::min<double>(low.x, p.x), std::min<double>(low.y, p.y),
               std::min<double>(low.z, p.z)};
        high = {std::max<double>(high.x, p.x), std::max<double>(high.y, p.y),
                std::max<double>(high.z, p.z)};
    }
    if (low.x > high.x) low = high = Vec3d{};
    boxCentre_ = {(low.x + high.x) / 2, (low.y + high.y) / 2, low.z / 2 + high.z / 2};
    const Vec3d size{high.x - low.x, high.y - low.y, high.z - low.z};
    boxRadius_ = std::max(kSmallestRadius,
                          std::sqrt(size.x * size.x + size.y * size.y + size.z * size.z) / 2);

    depthColours_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double depth = mesh_.positions[i].z;
        depthColours_[i] = Viridis(size.z > 0 ? (depth - low.z) / size.z : kFlatDepthShade);
    }
}

ReliefRenderer::Placement ReliefRenderer::PlacementFor(const RenderSettings& settings) const {
    const ViewRotation rotation(settings.turnH, settings.turnV);
    const double zoom = std::isfinite(settings.zoom) && settings.zoom > 0.0 ? settings.zoom : 1.0;
    const double side = std::min(settings.width, settings.height);
    return Placement{rotation, rotation.Apply(boxCentre_),
                     kFitFraction * side / (2 * boxRadius_) * zoom, settings.width / 2.0,
                     settings.height / 2.0};
}

ScreenPoint ReliefRenderer::Placement::Place(const Vec3& position) const {
    const Vec3d v = rotation.Apply(ToDouble(position));
    return {middleX + scale * (v.x - centre.x), middleY - scale * (v.y - centre.y),
            scale * (v.z - centre.z)};
}

ScreenPoint ReliefRenderer::Project(const Vec3& position, const RenderSettings& settings) const {
    return PlacementFor(settings).Place(position);
}

void ReliefRenderer::ShadeVertices(const RenderSettings& settings) {
    const Placement place = PlacementFor(settings);
    constexpr double kLimit = FrameBuffer::kGuardBand;
    for (std::size_t i = 0; i < mesh_.positions.size(); ++i) {
        drawable_[i] = 0;
        if (!std::isfinite(mesh_.positions[i].z)) continue;
        const ScreenPoint at = place.Place(mesh_.positions[i]);
        // Also false for NaN: nothing that is not a number reaches the conversions.
        if (!(std::fabs(at.x) < kLimit && std::fabs(at.y) < kLimit && std::fabs(at.near) < kLimit))
            continue;

        Rgb8 base = kClay;
        if (settings.colours == ColourMode::Photo || settings.colours == ColourMode::Filaments)
            base = mesh_.colours[i];
        if (settings.colours == ColourMode::Depth) base = depthColours_[i];
        const LitColour lit =
            shading::Shade(place.rotation.Apply(ToDouble(mesh_.normals[i])), base);
        screen_[i] =
            ScreenVertex{static_cast<std::int32_t>(std::lround(at.x * FrameBuffer::kSubpixels)),
                         static_cast<std::int32_t>(std::lround(at.y * FrameBuffer::kSubpixels)),
                         static_cast<float>(at.near),
                         lit.r,
                         lit.g,
                         lit.b};
        drawable_[i] = 1;
    }
}

void ReliefRenderer::Render(const RenderSettings& settings) {
    const bool valid = ValidSize(settings.width) && ValidSize(settings.height);
    frame_.Resize(valid ? settings.width : 0, valid ? settings.height : 0);
    frame_.Clear();
    if (!valid || mesh_.triangles.empty()) return;
    ShadeVertices(settings);
    for (const Triangle& t : mesh_.triangles) {
        if (drawable_[t.a] && drawable_[t.b] && drawable_[t.c])
            frame_.DrawTriangle(screen_[t.a], screen_[t.b], screen_[t.c]);
    }
}
