#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "mesh/relief_mesh.h"
#include "mesh/smooth_surface.h"
#include "render/frame_buffer.h"
#include "render/render_settings.h"
#include "render/shading.h"
#include "render/view_rotation.h"

// Where a point of the relief lands on the picture: pixels from the top left
// corner (pixel centres at half pixels), and its nearness in pixels (larger
// is nearer).
struct ScreenPoint {
    double x = 0.0;
    double y = 0.0;
    double near = 0.0;
};

// Draws the relief as a lit solid, seen straight on (orthographic), into an
// RGB picture. The point mesh decides which place of the relief each pixel
// shows and its colour there (blended from the points' own); the pixel is
// then lit with the normal of the smooth surface through the points (the one
// the 3D files carry) at that place, so no point's facet shows. Keeps the mesh between pictures and
// its picture memory while the size stays, so that turning costs only the
// drawing. The relief is centred on the middle of its bounding box and scaled
// so that the box's circumscribed sphere fits the picture: it fits at every
// turn and does not jump while turning. Points whose depth is not a finite
// number are left out with their triangles.
class ReliefRenderer {
public:
    // The largest picture side.
    static constexpr int kMaxSide = 8192;

    // A new relief, with its colours; its bounds and smooth surface are
    // worked out once here. A mesh that is not a grid of columns x rows
    // points draws nothing.
    void SetMesh(ReliefMesh mesh);
    // Follows a relief as it changes: the triangles are built once per size,
    // only the depths that changed are taken over, and the photograph's
    // colours are read where the relief keeps them, not copied. The relief's
    // view must stay valid until the next Follow or SetMesh.
    void Follow(const ReliefView& relief);
    const ReliefMesh& Mesh() const { return mesh_; }
    // One colour per triangle of the mesh, drawn unblended in
    // ColourMode::Filaments (the filaments a painted 3MF prints); empty
    // until set, and dropped when the triangles change.
    void SetTriangleColours(std::vector<Rgb8> colours);
    // One colour per point of the mesh, drawn in ColourMode::Own; the
    // photograph's colours stand in while their count is not the points'.
    void SetPointColours(std::vector<Rgb8> colours);
    const SmoothSurface& Surface() const { return surface_; }

    // Draws the picture anew. A side below 1 or above kMaxSide gives an empty picture.
    void Render(const RenderSettings& settings);

    int Width() const { return frame_.Width(); }
    int Height() const { return frame_.Height(); }
    // Width x height pixels of three bytes (red, green, blue), rows top first.
    std::span<const std::uint8_t> Pixels() const { return frame_.Pixels(); }
    // One nearness per pixel; FrameBuffer::kNothing where only background shows.
    std::span<const float> Depths() const { return frame_.Depths(); }

    // Where the given point of the mesh's space lands with these settings.
    ScreenPoint Project(const Vec3& position, const RenderSettings& settings) const;

private:
    struct Placement {
        ViewRotation rotation;
        Vec3d centre;  // the bounding box's middle, turned
        double scale;  // pixels per unit of the relief
        double middleX;
        double middleY;
        ScreenPoint Place(const Vec3& position) const;
    };
    Placement PlacementFor(const RenderSettings& settings) const;
    void SurfaceChanged();
    void PlaceVertices(const Placement& place, ColourMode colours);
    Rgb8 PhotoColour(std::size_t vertex) const;

    ReliefMesh mesh_;
    SmoothSurface surface_;
    std::span<const std::uint8_t[3]> photo_;  // the relief's own; else the mesh's colours
    Vec3d boxCentre_;
    double boxRadius_ = 0.0;
    double lowestDepth_ = 0.0;
    double depthRange_ = 0.0;
    std::vector<Rgb8> triangleColours_;
    std::vector<Rgb8> pointColours_;
    std::vector<ScreenVertex> screen_;  // per vertex, for the picture being drawn
    std::vector<std::uint8_t> drawable_;
    FrameBuffer frame_;
};
