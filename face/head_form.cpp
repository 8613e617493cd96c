#include "face/head_form.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "face/face_warp.h"
#include "face/membrane.h"

namespace {

// The oval the relief rises within when the person's outline is not used,
// around the mean face in the mesh's centimetres (see face/face_layout.h for
// the face's extent): centred on the face, taking in ears and hair beside
// the cheeks, skull and hair above and the jaw and neck below. (The rough
// head that seeds the colours' cut of the person is another,
// face/person_cut.cpp.)
constexpr double kOvalCentreY = 0.0;
constexpr double kOvalHalfWidth = 10.0;
constexpr double kOvalHalfHeight = 14.0;
// The outline stays this far (in its own radius) inside the picture's corners.
constexpr double kCornerClearance = 1.05;

// The membrane's bulge: a 5 cm gap between face and outline rises by 1.5 cm
// (in the relief's depth scale) in its middle beyond the straight line.
constexpr double kBulgeCm = 1.5;
constexpr double kBulgeSpanCm = 5.0;
// The head eases down to 0 over this much inside its outline, but never over
// fewer points than the least: an outline drawn on whole points shows no steps.
constexpr double kEaseCm = 0.8;
constexpr double kLeastEasePoints = 3.0;

// The membrane is settled when a cycle of its solve changes no depth by more
// than this (depth units): it then lies within about half of it of the exact
// membrane, a hundred-thousandth of a face's height.
constexpr double kSettled = 1e-3;

// 0 at the outline, 1 from `ease` inside it on, with no slope at either end.
double Eased(double inside, double ease) {
    const double t = std::clamp(inside / ease, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

}  // namespace

HeadOutline EllipseOutline(const FaceWarp& warp, int width, int height) {
    // The ellipse's radius of a picture place: 1 on the outline.
    const auto radius = [&](double x, double y) {
        const mean_face::FrontalPoint m = warp.Unsimilar({x, y});
        const double u = m.x / kOvalHalfWidth, v = (m.y - kOvalCentreY) / kOvalHalfHeight;
        return std::sqrt(u * u + v * v);
    };
    // Shrunk where a corner of the picture would fall inside.
    double shrink = 1;
    const std::array<std::array<double, 2>, 4> corners = {
        {{0, 0}, {width - 1.0, 0}, {0, height - 1.0}, {width - 1.0, height - 1.0}}};
    for (const auto& corner : corners)
        shrink = std::min(shrink, radius(corner[0], corner[1]) / kCornerClearance);

    HeadOutline outline{width, height,
                        std::vector<double>(static_cast<std::size_t>(width) * height)};
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // The radius's fall over one point across the outline turns its
            // difference from the outline into points.
            const double r = radius(column, row);
            const double across = radius(column + 0.5, row) - radius(column - 0.5, row);
            const double down = radius(column, row + 0.5) - radius(column, row - 0.5);
            const double slope = std::sqrt(across * across + down * down);
            outline.inside[static_cast<std::size_t>(row) * width + column] =
                slope > 0 ? (shrink - r) / slope : shrink - r;
        }
    return outline;
}

void FillHead(std::vector<double>& grid, const HeadOutline& outline, double pxPerCm, double unit) {
    const int width = outline.width, height = outline.height;
    const std::size_t count = grid.size();
    const double ease = std::max(kLeastEasePoints, kEaseCm * pxPerCm);
    std::vector<std::uint8_t> free(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // The face's edge where it comes nearer the outline than the ease
        // (a bald head's jaw against the backdrop) gives way to the head
        // form, so that it falls to the background as the head does.
        if (!std::isnan(grid[i]) && outline.inside[i] >= ease) continue;
        // Inside the head's outline the membrane, outside it the background.
        grid[i] = 0;
        free[i] = outline.inside[i] > 0 ? 1 : 0;
    }

    // laplacian(depth) = -push: at the picture's edges the membrane runs on
    // level, so the head's slope carries on past them.
    const double push = 8 * kBulgeCm * unit / (kBulgeSpanCm * kBulgeSpanCm * pxPerCm * pxPerCm);
    SettleMembrane(grid, free, width, height, push, kSettled);

    for (std::size_t i = 0; i < count; ++i)
        if (free[i]) grid[i] *= Eased(outline.inside[i], ease);
}
