#pragma once

#include <cmath>
#include <cstdlib>

#include "mesh/photo_colours.h"
#include "mesh/relief_mesh.h"
#include "render/frame_buffer.h"
#include "render/relief_renderer.h"
#include "views/model_fixture.h"

// A renderer holding the relief of a window, with the photograph's colours.
inline ReliefRenderer RendererOf(const CZelkDlg& dlg) {
    const ReliefView view = dlg.Relief();
    ReliefRenderer renderer;
    renderer.SetMesh(BuildReliefMesh(view, PhotoColours(view)));
    return renderer;
}

inline Rgb8 PixelAt(const ReliefRenderer& r, int x, int y) {
    const std::size_t at = 3 * (static_cast<std::size_t>(y) * r.Width() + x);
    return {r.Pixels()[at], r.Pixels()[at + 1], r.Pixels()[at + 2]};
}

inline bool Covered(const ReliefRenderer& r, int x, int y) {
    return r.Depths()[static_cast<std::size_t>(y) * r.Width() + x] != FrameBuffer::kNothing;
}

inline int Brightness(Rgb8 c) { return c.r + c.g + c.b; }

// The pixel under a point of the mesh's space.
inline std::pair<int, int> PixelOf(const ReliefRenderer& r, const Vec3& p,
                                   const RenderSettings& s) {
    const ScreenPoint at = r.Project(p, s);
    return {static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))};
}

// A W x W flat plate with a half sphere of the given radius in its middle.
inline void SetDomeModel(CZelkDlg& dlg, int width, float radius) {
    const float middle = (width - 1) / 2.0f;
    SetModel(dlg, width, width, [=](int i) {
        const float dx = static_cast<float>(i % width) - middle;
        const float dy = static_cast<float>(i / width) - middle;
        return std::sqrt(std::max(0.0f, radius * radius - dx * dx - dy * dy));
    });
}
