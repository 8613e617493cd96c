// Sampling a smooth surface cell by cell, each cell's polynomial kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "mesh/smooth_surface.h"
#include "mesh/surface_sampler.h"

namespace {

constexpr double kRounding = 1e-9;

struct Grid {
    int columns;
    int rows;
    std::vector<float> heights;
    // Where the sampled places start, in grid steps; they run to half a step
    // beyond the last column and row.
    double from = -0.6;
};

Grid RandomGrid(int columns, int rows, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> depth(-20.0f, 40.0f);
    Grid grid{columns, rows, {}};
    for (int i = 0; i < columns * rows; ++i) grid.heights.push_back(depth(random));
    return grid;
}

// A terrace three columns wide per step: the bicubic would overshoot its
// flats, so the surface holds it there. Along a cell edge on a flat the
// height lies exactly on the edge of its range, and whether it is held there
// (slopes 0) is rounding's choice: the places keep off the cell edges.
Grid Terraces(int columns, int rows) {
    Grid grid{columns, rows, {}, 0.05};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            grid.heights.push_back(static_cast<float>((column + row) / 3) * 10.0f);
    return grid;
}

void ExpectSame(const SurfaceSample& got, const SurfaceSample& want, double column, double row) {
    EXPECT_NEAR(got.height, want.height, kRounding) << column << ", " << row;
    EXPECT_NEAR(got.slopeColumn, want.slopeColumn, kRounding) << column << ", " << row;
    EXPECT_NEAR(got.slopeRow, want.slopeRow, kRounding) << column << ", " << row;
}

// The sampler against the surface's own Hermite form, place by place: in the
// order of a picture's rows (cells kept and reused), in a shuffled order
// (a kept cell often stale) and beyond the grid (on its border); every grid
// point exactly.
TEST(SurfaceSampler, GivesTheSurfacesOwnValues) {
    const std::vector<Grid> grids = {RandomGrid(7, 5, 11), RandomGrid(2, 2, 12),
                                     Terraces(9, 6),       RandomGrid(1, 4, 13),
                                     RandomGrid(5, 1, 14), RandomGrid(1, 1, 15)};
    for (const Grid& grid : grids) {
        SCOPED_TRACE(testing::Message() << grid.columns << " x " << grid.rows);
        const SmoothSurface surface(grid.heights, grid.columns, grid.rows);
        SurfaceSampler sampler(surface);
        std::vector<std::pair<double, double>> places;
        constexpr double kStep = 0.137;
        for (double row = grid.from; row < grid.rows + 0.5; row += kStep)
            for (double column = grid.from; column < grid.columns + 0.5; column += kStep)
                places.emplace_back(column, row);
        for (const auto& [column, row] : places)
            ExpectSame(sampler.At(column, row), surface.SampleAt(column, row), column, row);
        std::shuffle(places.begin(), places.end(), std::mt19937(7));
        for (const auto& [column, row] : places)
            ExpectSame(sampler.At(column, row), surface.SampleAt(column, row), column, row);
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column)
                EXPECT_EQ(sampler.At(column, row).height,
                          grid.heights[static_cast<std::size_t>(row * grid.columns + column)])
                    << column << ", " << row;
    }
}

TEST(SurfaceSampler, AnEmptySurfaceGivesNothing) {
    const SmoothSurface empty;
    SurfaceSampler sampler(empty);
    const SurfaceSample sample = sampler.At(1.5, 2.5);
    EXPECT_EQ(sample.height, 0.0);
    EXPECT_EQ(sample.slopeColumn, 0.0);
    EXPECT_EQ(sample.slopeRow, 0.0);
}

}  // namespace
