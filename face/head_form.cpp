#include "face/head_form.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "face/face_warp.h"

namespace {

// The head's outline around the mean face, in the mesh's centimetres: the
// face spans x -7.7 ... 7.7 and y -9.4 (chin) ... 8.3 (forehead).
constexpr double kHeadCentreY = 0.0;
constexpr double kHeadHalfWidth = 10.0;   // ears and hair beside the cheeks
constexpr double kHeadHalfHeight = 14.0;  // skull and hair above, jaw and neck below
// The outline stays this far (in its own radius) inside the picture's corners.
constexpr double kCornerClearance = 1.05;

// The membrane's bulge: a 5 cm gap between face and outline rises by 1.5 cm
// (in the relief's depth scale) in its middle beyond the straight line.
constexpr double kBulgeCm = 1.5;
constexpr double kBulgeSpanCm = 5.0;

// Successive over-relaxation of the membrane.
constexpr double kRelaxation = 1.9;
constexpr int kMostSweeps = 600;
constexpr double kSettled = 1e-4;  // largest change of a sweep, in depth units

enum class Cell : std::uint8_t { Fixed, Free };

}  // namespace

void FillHead(std::vector<double>& grid, int width, int height, const FaceWarp& warp, double unit) {
    const double pxPerCm = warp.Scale();

    // The outline's ellipse, shrunk where a corner of the picture would fall inside.
    double shrink = 1;
    const auto radius = [&](double x, double y) {
        const mean_face::FrontalPoint m = warp.Unsimilar({x, y});
        const double u = m.x / kHeadHalfWidth, v = (m.y - kHeadCentreY) / kHeadHalfHeight;
        return std::sqrt(u * u + v * v);
    };
    const std::array<std::array<double, 2>, 4> corners = {
        {{0, 0}, {width - 1.0, 0}, {0, height - 1.0}, {width - 1.0, height - 1.0}}};
    for (const auto& corner : corners)
        shrink = std::min(shrink, radius(corner[0], corner[1]) / kCornerClearance);

    const std::size_t count = grid.size();
    std::vector<Cell> cells(count, Cell::Fixed);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width + column;
            if (!std::isnan(grid[i])) continue;
            // Inside the head's outline the membrane, outside it the background.
            grid[i] = 0;
            if (radius(column, row) < shrink) cells[i] = Cell::Free;
        }
    }

    // Red-black relaxation of  laplacian(depth) = -push; the picture's own
    // edges hold no value (the head runs on beyond them).
    const double push = 8 * kBulgeCm * unit / (kBulgeSpanCm * kBulgeSpanCm * pxPerCm * pxPerCm);
    for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
        double largest = 0;
        for (int colour = 0; colour < 2; ++colour) {
            for (int row = 0; row < height; ++row) {
                for (int column = (row + colour) % 2; column < width; column += 2) {
                    const std::size_t i = static_cast<std::size_t>(row) * width + column;
                    if (cells[i] != Cell::Free) continue;
                    double sum = 0;
                    int neighbours = 0;
                    const auto take = [&](std::size_t j) {
                        sum += grid[j];
                        ++neighbours;
                    };
                    if (column > 0) take(i - 1);
                    if (column + 1 < width) take(i + 1);
                    if (row > 0) take(i - width);
                    if (row + 1 < height) take(i + width);
                    const double settled = (sum + push) / neighbours;
                    const double change = kRelaxation * (settled - grid[i]);
                    grid[i] += change;
                    largest = std::max(largest, std::abs(change));
                }
            }
        }
        if (largest < kSettled) break;
    }
}
