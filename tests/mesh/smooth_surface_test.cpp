// The smooth surface through a grid of heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "mesh/smooth_surface.h"

namespace {

// Checks a smooth surface laid through a grid of heights, both as a refined grid and at single
// places: that it meets the given points, does not overshoot at steps and joins its cells without
// jumps in height or slope. Grid lists heights row by row from row 0, the order in which the tests
// index them, and RandomGrid fills one from a seed. Expected values come from curves worked out by
// hand, from the cells' own polynomials, or from comparing two ways of asking the surface.
std::vector<float> Grid(int columns, int rows, const std::function<float(int, int)>& height) {
    std::vector<float> heights;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) heights.push_back(height(column, row));
    return heights;
}

// Grid calls the lambda once per point in storage order, so the seed settles which point gets
// which height; the coordinates play no part.
std::vector<float> RandomGrid(int columns, int rows, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> depth(-20.0f, 40.0f);
    return Grid(columns, rows, [&](int, int) { return depth(random); });
}

TEST(SmoothSurface, PassesThroughEveryPointExactly) {
    const int columns = 7, rows = 5;
    const std::vector<float> heights = RandomGrid(columns, rows, 1);
    const SmoothSurface surface(heights, columns, rows);
    for (const int n : {1, 3, 4}) {
        // Each cell gives n steps, and one closing point follows: for n = 3 that is 6 * 3 + 1 = 19
        // columns and 4 * 3 + 1 = 13 rows. The given point (2, 1) then lies at 3 * 19 + 6 = 63 and
        // must come back equal, not just close.
        const std::vector<float> fine = surface.Refined(n);
        ASSERT_EQ(fine.size(),
                  static_cast<std::size_t>((columns - 1) * n + 1) * ((rows - 1) * n + 1));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const float given = heights[static_cast<std::size_t>(row * columns + column)];
                EXPECT_EQ(fine[static_cast<std::size_t>(row * n) * surface.RefinedColumns(n) +
                               static_cast<std::size_t>(column * n)],
                          given);
                EXPECT_EQ(surface.HeightAt(column, row), static_cast<double>(given));
            }
    }
}

TEST(SmoothSurface, RefinedGridAgreesWithSamplesAndSplitsByRows) {
    const int columns = 6, rows = 4, n = 3;
    const SmoothSurface surface(RandomGrid(columns, rows, 2), columns, rows);
    const std::vector<float> fine = surface.Refined(n);
    const int fineColumns = surface.RefinedColumns(n);
    for (int y = 0; y < surface.RefinedRows(n); ++y)
        for (int x = 0; x < fineColumns; ++x)
            EXPECT_NEAR(fine[static_cast<std::size_t>(y * fineColumns + x)],
                        surface.HeightAt(static_cast<double>(x) / n, static_cast<double>(y) / n),
                        1e-4);
    // Rows 2 to 6 alone are the same rows of the whole.
    std::vector<float> part(static_cast<std::size_t>(5 * fineColumns));
    // The arguments are the first row, 2, and a count of 5 rows, here 16 values wide. The part
    // starts inside a cell and runs over the given rows at 3 and 6, yet must equal the whole
    // exactly, so a grid can be refined in pieces.
    surface.RefineRows(n, 2, 5, part);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), fine.begin() + 2 * fineColumns));
}

// One row 0, 1, 3, 4: differences 1, 2, 1. Inner slopes are the harmonic
// means 2*1*2/3 = 4/3; between columns 1 and 3 at t = 1/4 the Hermite weights
// are 27/32, 5/32, 9/64, -3/64: 27/32 + 15/32 + (9/64 - 3/64) * 4/3 = 1.4375.
TEST(SmoothSurface, FollowsHandComputedHermiteCurve) {
    const SmoothSurface surface(std::vector<float>{0, 1, 3, 4}, 4, 1);
    EXPECT_NEAR(surface.HeightAt(1.25, 0), 1.4375, 1e-6);
    EXPECT_NEAR(surface.SampleAt(1.0, 0).slopeColumn, 4.0 / 3.0, 1e-6);
    EXPECT_NEAR(surface.SampleAt(2.0, 0).slopeColumn, 4.0 / 3.0, 1e-6);
    // Halfway, both height weights are 1/2 and the slope weights are 1/8 and -1/8, so the equal
    // slopes cancel and leave (1 + 3) / 2 = 2.
    EXPECT_NEAR(surface.HeightAt(1.5, 0), 2.0, 1e-6);
}

// A step 0, 0, 1, 1 keeps flat slopes at the step's feet, so between them the
// curve is 3t^2 - 2t^3 (0.15625 at t = 1/4), and a plain cubic through four
// points would overshoot both flats.
// The cell's polynomial itself, without the range the surface holds its
// values in: what the slope limiter alone makes of a terrace.
double Unclamped(const CellPolynomial& cell, double t, double s) {
    double height = 0.0;
    for (int k = 0; k < 4; ++k)
        for (int m = 0; m < 4; ++m)
            height += cell.coefficients[k][m] * std::pow(s, k) * std::pow(t, m);
    return height;
}

TEST(SmoothSurface, TerraceDoesNotRing) {
    const SmoothSurface step(std::vector<float>{0, 0, 1, 1, 1}, 5, 1);
    EXPECT_NEAR(step.HeightAt(1.25, 0), 0.15625, 1e-6);
    // Terraces across the grid, straight and diagonal, and random heights:
    // the cells' own polynomials, before any clamping, within the range of
    // the 4 x 4 points around their cell at every refined place.
    const int columns = 12, rows = 9, n = 5;
    struct Heights {
        int columns;
        std::vector<float> values;
    };
    const std::vector<Heights> grids = {
        {5, {0, 0, 1, 1, 1, 0, 0, 1, 1, 1}},
        {columns, Grid(columns, rows, [](int c, int) { return static_cast<float>(c / 3) * 10.0f; })},
        {columns, Grid(columns, rows,
                       [](int c, int r) { return static_cast<float>((c + 2 * r) / 4) * 7.0f; })},
        {columns, Grid(columns, rows,
                       [](int c, int r) {
                           // A raised disc around (5, 4): point (8, 5) has squared distance 9 + 1
                           // = 10 and stands at 30, point (8, 6) has 9 + 4 = 13 and stays at 0.
                           return (c - 5) * (c - 5) + (r - 4) * (r - 4) < 12 ? 30.0f : 0.0f;
                       })},
        {columns, RandomGrid(columns, rows, 3)}};
    for (const Heights& grid : grids) {
        const std::vector<float>& heights = grid.values;
        const int gridColumns = grid.columns;
        const int gridRows = static_cast<int>(heights.size()) / gridColumns;
        const SmoothSurface surface(heights, gridColumns, gridRows);
        // Taken over the whole grid, as the measure for the 1% allowance below: 0.3 for terraces
        // from 0 to 30.
        const float range = *std::max_element(heights.begin(), heights.end()) -
                            *std::min_element(heights.begin(), heights.end());
        for (int cellRow = 0; cellRow < gridRows - 1; ++cellRow)
            for (int cellColumn = 0; cellColumn < gridColumns - 1; ++cellColumn) {
                float lowest = 1e30f, highest = -1e30f;
                // Cut off at the border, so a corner cell looks at 3 x 3 points only. Where all of
                // them are equal, lowest is highest and the polynomial may leave the flat by no
                // more than the allowance.
                for (int r = std::max(cellRow - 1, 0); r <= std::min(cellRow + 2, gridRows - 1);
                     ++r)
                    for (int c = std::max(cellColumn - 1, 0);
                         c <= std::min(cellColumn + 2, gridColumns - 1); ++c) {
                        const float h = heights[static_cast<std::size_t>(r * gridColumns + c)];
                        lowest = std::min(lowest, h);
                        highest = std::max(highest, h);
                    }
                const CellPolynomial cell = surface.PolynomialOf(cellColumn, cellRow);
                // Both ends count, so the cell's edges and corners are tested too: 36 places for n
                // = 5.
                for (int j = 0; j <= n; ++j)
                    for (int i = 0; i <= n; ++i) {
                        const double height =
                            Unclamped(cell, static_cast<double>(i) / n, static_cast<double>(j) / n);
                        EXPECT_GE(height, lowest - 0.01 * range)
                            << cellColumn << ", " << cellRow << " at " << i << ", " << j;
                        EXPECT_LE(height, highest + 0.01 * range)
                            << cellColumn << ", " << cellRow << " at " << i << ", " << j;
                    }
            }
    }
}

// h = c^2 + c r: along row 1 the heights 0, 2, 6, 12 give the slope 2*2*4/6 =
// 8/3 at column 1. Across every cell edge the height and both slopes run on
// without a jump.
TEST(SmoothSurface, SlopeIsContinuousAcrossCellEdges) {
    const int columns = 5, rows = 4;
    const SmoothSurface surface(
        Grid(columns, rows, [](int c, int r) { return static_cast<float>(c * c + c * r); }),
        columns, rows);
    // Small enough that the height's own change between the two sides stays under the tolerance of
    // 1e-5: at a slope of 10 it is 2e-6.
    constexpr double kStep = 1e-7;
    EXPECT_NEAR(surface.SampleAt(1.0 - kStep, 1.0).slopeColumn, 8.0 / 3.0, 1e-5);
    EXPECT_NEAR(surface.SampleAt(1.0 + kStep, 1.0).slopeColumn, 8.0 / 3.0, 1e-5);
    // One place in each of the first three cells. All stay below 3, so they fit the four rows as
    // well as the five columns.
    for (const double along : {0.3, 1.5, 2.8}) {
        for (const double edge : {1.0, 2.0}) {
            // An edge between columns, then one between rows.
            const SurfaceSample left = surface.SampleAt(edge - kStep, along);
            const SurfaceSample right = surface.SampleAt(edge + kStep, along);
            EXPECT_NEAR(left.height, right.height, 1e-5);
            EXPECT_NEAR(left.slopeColumn, right.slopeColumn, 1e-5);
            EXPECT_NEAR(left.slopeRow, right.slopeRow, 1e-5);
            const SurfaceSample below = surface.SampleAt(along, edge - kStep);
            const SurfaceSample above = surface.SampleAt(along, edge + kStep);
            EXPECT_NEAR(below.height, above.height, 1e-5);
            EXPECT_NEAR(below.slopeColumn, above.slopeColumn, 1e-5);
            EXPECT_NEAR(below.slopeRow, above.slopeRow, 1e-5);
        }
    }
}

TEST(SmoothSurface, SlopesAreTheHeightsChange) {
    const SmoothSurface surface(
        Grid(5, 5,
             [](int c, int r) {
                 return static_cast<float>(10.0 * std::sin(0.7 * c) * std::cos(0.5 * r) + c * r);
             }),
        5, 5);
    constexpr double kStep = 1e-6;
    for (const auto& [column, row] :
         {std::pair{0.3, 0.6}, std::pair{1.7, 2.2}, std::pair{3.5, 3.9}}) {
        const SurfaceSample sample = surface.SampleAt(column, row);
        // A central difference, whose error shrinks with the square of the step. The places lie
        // well inside their cells, so both sides come from the same polynomial.
        EXPECT_NEAR(
            sample.slopeColumn,
            (surface.HeightAt(column + kStep, row) - surface.HeightAt(column - kStep, row)) /
                (2 * kStep),
            1e-4);
        EXPECT_NEAR(
            sample.slopeRow,
            (surface.HeightAt(column, row + kStep) - surface.HeightAt(column, row - kStep)) /
                (2 * kStep),
            1e-4);
    }
}

TEST(SmoothSurface, SingleRowsAndColumnsAndBadGrids) {
    const SmoothSurface point(std::vector<float>{5}, 1, 1);
    EXPECT_EQ(point.Refined(4), std::vector<float>{5});
    // Beyond a 1 x 1 grid the height is still that of its only point.
    EXPECT_EQ(point.HeightAt(0.7, 3.0), 5.0);
    const SmoothSurface column(std::vector<float>{0, 2}, 1, 2);
    // One column by (2 - 1) * 2 + 1 = 3 rows, with the middle height halfway between the two
    // given.
    EXPECT_EQ(column.Refined(2), (std::vector<float>{0, 1, 2}));
    EXPECT_THROW(SmoothSurface(std::vector<float>{1, 2, 3}, 2, 2), std::invalid_argument);
    // The count does match here, 0 heights for 0 x 0 points, so the empty grid is refused for
    // being empty.
    EXPECT_THROW(SmoothSurface(std::vector<float>{}, 0, 0), std::invalid_argument);
}

}  // namespace
