/*
 * Turns a grid of relief points into a lit picture. SetMesh and Follow take in the relief and,
 * through SurfaceChanged, refresh the bounds, the smooth surface and the per-vertex arrays. Render
 * derives a placement from its settings, projects and colours the vertices, fills the triangles
 * into the frame buffer, then lights the covered pixels from the smooth surface's slopes. Triangle
 * colours must be set after SetMesh, which drops them; point colours survive it and are matched by
 * count alone.
 */
#include "render/relief_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mesh/photo_colours.h"
#include "mesh/surface_sampler.h"
#include "render/viridis.h"

namespace {

// Share of the picture's shorter side that the relief's sphere fills.
constexpr double kFitFraction = 0.92;
// A relief of one point still has a size to fit.
constexpr double kSmallestRadius = 0.5;
// The flat relief's place in the depth colour map: its middle.
constexpr double kFlatDepthShade = 0.5;

bool ValidSize(int side) { return side >= 1 && side <= ReliefRenderer::kMaxSide; }

Vec3d ToDouble(const Vec3& v) { return {v.x, v.y, v.z}; }

// The sides are checked before the product is formed in std::size_t, where a negative side would
// wrap to a huge value.
bool IsGrid(const ReliefMesh& mesh) {
    return mesh.columns >= 1 && mesh.rows >= 1 &&
           mesh.positions.size() == static_cast<std::size_t>(mesh.columns) * mesh.rows;
}

}  // namespace

void ReliefRenderer::SetMesh(ReliefMesh mesh) {
    mesh_ = std::move(mesh);
    // The span refers to the previous relief's memory; once it is empty, PhotoColour falls back to
    // the mesh's own colours.
    photo_ = {};
    triangleColours_.clear();
    const std::size_t count = mesh_.positions.size();
    // Without triangles Render stops after the background, so the points need no further check
    // there.
    if (!IsGrid(mesh_)) mesh_.triangles.clear();
    // Whatever mesh comes, every index used while drawing lies inside it.
    mesh_.normals.resize(count, Vec3{0.0f, 0.0f, 1.0f});
    mesh_.colours.resize(count);
    std::erase_if(mesh_.triangles, [count](const Triangle& t) {
        return t.a >= count || t.b >= count || t.c >= count;
    });
    SurfaceChanged();
}

// Colours pair with triangles by index. If the counts differ, Render ignores them and Filaments
// mode shows plain clay.
void ReliefRenderer::SetTriangleColours(std::vector<Rgb8> colours) {
    triangleColours_ = std::move(colours);
}

void ReliefRenderer::SetPointColours(std::vector<Rgb8> colours) {
    pointColours_ = std::move(colours);
}

// The bounds and the smooth surface are rebuilt only when the mesh reports a change, but the
// photograph's span is taken afresh each time.
void ReliefRenderer::Follow(const ReliefView& relief) {
    if (UpdateReliefMesh(mesh_, relief)) SurfaceChanged();
    photo_ = PhotoPixels(relief);
}

void ReliefRenderer::SurfaceChanged() {
    const std::size_t count = mesh_.positions.size();
    screen_.resize(count);
    drawable_.resize(count);

    // The box around every point with a finite depth.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Starts inside out, so the first finite point sets both corners; if none comes, low.x stays
    // above high.x and the box collapses to the origin below.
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
    // Half the box's diagonal: a 30 x 40 x 0 box gives 50 / 2 = 25. The lower bound keeps
    // PlacementFor from dividing by zero.
    boxRadius_ = std::max(kSmallestRadius,
                          std::sqrt(size.x * size.x + size.y * size.y + size.z * size.z) / 2);
    lowestDepth_ = low.z;
    depthRange_ = size.z;

    if (!IsGrid(mesh_)) {
        surface_ = SmoothSurface{};
        return;
    }
    std::vector<float> depths(count);
    for (std::size_t i = 0; i < count; ++i) depths[i] = mesh_.positions[i].z;
    surface_ = SmoothSurface(depths, mesh_.columns, mesh_.rows);
}

// With an 800 x 600 picture, radius 25 and zoom 1, the scale is 0.92 * 600 / 50 = 11.04 pixels per
// unit. A zoom that is zero, negative or not finite counts as 1.
ReliefRenderer::Placement ReliefRenderer::PlacementFor(const RenderSettings& settings) const {
    const ViewRotation rotation(settings.turnH, settings.turnV);
    const double zoom = std::isfinite(settings.zoom) && settings.zoom > 0.0 ? settings.zoom : 1.0;
    const double side = std::min(settings.width, settings.height);
    return Placement{rotation, rotation.Apply(boxCentre_),
                     kFitFraction * side / (2 * boxRadius_) * zoom, settings.width / 2.0,
                     settings.height / 2.0};
}

// The centre is already turned, so it is subtracted after the rotation. Height is negated because
// picture rows run downwards: at scale 11.04, a point 5 units above the centre lands 55.2 pixels
// higher.
ScreenPoint ReliefRenderer::Placement::Place(const Vec3& position) const {
    const Vec3d v = rotation.Apply(ToDouble(position));
    return {middleX + scale * (v.x - centre.x), middleY - scale * (v.y - centre.y),
            scale * (v.z - centre.z)};
}

ScreenPoint ReliefRenderer::Project(const Vec3& position, const RenderSettings& settings) const {
    return PlacementFor(settings).Place(position);
}

Rgb8 ReliefRenderer::PhotoColour(std::size_t vertex) const {
    if (vertex < photo_.size()) return {photo_[vertex][0], photo_[vertex][1], photo_[vertex][2]};
    if (vertex < mesh_.colours.size()) return mesh_.colours[vertex];
    return Rgb8{};
}

// Fills screen_ and marks in drawable_ which entries count. A skipped vertex keeps its entry from
// an earlier picture, so the flag must be tested before screen_ is read.
void ReliefRenderer::PlaceVertices(const Placement& place, ColourMode colours) {
    constexpr double kLimit = FrameBuffer::kGuardBand;
    for (std::size_t i = 0; i < mesh_.positions.size(); ++i) {
        drawable_[i] = 0;
        const Vec3& position = mesh_.positions[i];
        if (!std::isfinite(position.z)) continue;
        const ScreenPoint at = place.Place(position);
        // Also false for NaN: nothing that is not a number reaches the conversions.
        if (!(std::fabs(at.x) < kLimit && std::fabs(at.y) < kLimit && std::fabs(at.near) < kLimit))
            continue;
        Rgb8 base = kClayColour;
        if (colours == ColourMode::Photo) base = PhotoColour(i);
        if (colours == ColourMode::Own)
            base = pointColours_.size() == mesh_.positions.size() ? pointColours_[i]
                                                                  : PhotoColour(i);
        // Maps the lowest depth to 0 and the highest to 1: in a relief from 2 to 6, depth 3 gives
        // 0.25. A flat relief would divide zero by zero.
        if (colours == ColourMode::Depth)
            base = Viridis(depthRange_ > 0 ? (position.z - lowestDepth_) / depthRange_
                                           : kFlatDepthShade);
        // Rounded to 1/16 pixel, so 100.3 becomes 1605. The limit above keeps the result within
        // 2^24, well inside 32 bits.
        screen_[i] =
            ScreenVertex{static_cast<std::int32_t>(std::lround(at.x * FrameBuffer::kSubpixels)),
                         static_cast<std::int32_t>(std::lround(at.y * FrameBuffer::kSubpixels)),
                         static_cast<float>(at.near),
                         position.x,
                         position.y,
                         static_cast<float>(base.r),
                         static_cast<float>(base.g),
                         static_cast<float>(base.b)};
        drawable_[i] = 1;
    }
}

void ReliefRenderer::Render(const RenderSettings& settings) {
    const bool valid = ValidSize(settings.width) && ValidSize(settings.height);
    frame_.Resize(valid ? settings.width : 0, valid ? settings.height : 0);
    // Comes before the early return, so a relief without triangles still shows the background.
    frame_.Clear();
    if (!valid || mesh_.triangles.empty()) return;
    const Placement place = PlacementFor(settings);
    PlaceVertices(place, settings.colours);
    const bool painted = settings.colours == ColourMode::Filaments &&
                         triangleColours_.size() == mesh_.triangles.size();
    for (std::size_t i = 0; i < mesh_.triangles.size(); ++i) {
        const Triangle& t = mesh_.triangles[i];
        if (!(drawable_[t.a] && drawable_[t.b] && drawable_[t.c])) continue;
        if (!painted) {
            frame_.DrawTriangle(screen_[t.a], screen_[t.b], screen_[t.c]);
            continue;
        }
        // Copies, because neighbouring triangles share the entries in screen_. Equal colours at
        // all three corners leave nothing to blend.
        ScreenVertex corners[] = {screen_[t.a], screen_[t.b], screen_[t.c]};
        for (ScreenVertex& corner : corners) {
            corner.r = triangleColours_[i].r;
            corner.g = triangleColours_[i].g;
            corner.b = triangleColours_[i].b;
        }
        frame_.DrawTriangle(corners[0], corners[1], corners[2]);
    }

    // Each covered pixel lit with the smooth surface's normal where it shows it.
    const shading::TurnedLights lights(place.rotation);
    // Lighting waits until all triangles are drawn: it overwrites the colours in place, and by
    // then each pixel holds its nearest surface only.
    SurfaceSampler surface(surface_);
    // Kept outside the callback so that their memory is reused from row to row.
    std::vector<float> slopeColumn, slopeRow;  // of one row of pixels
    frame_.LightCovered(
        [&](std::span<const SurfacePlace> places, std::span<float> factor, std::span<float> shine) {
            slopeColumn.resize(places.size());
            slopeRow.resize(places.size());
            for (std::size_t k = 0; k < places.size(); ++k) {
                const SurfaceSample sample = surface.At(places[k].column, places[k].row);
                slopeColumn[k] = static_cast<float>(sample.slopeColumn);
                slopeRow[k] = static_cast<float>(sample.slopeRow);
            }
            lights.LightSlopes(slopeColumn, slopeRow, factor, shine);
        });
}
