// The membrane's solve: exact on a strip, where the discrete membrane is a
// parabola over a straight line, and every free point's equation met on an
// irregular region that reaches the grid's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "face/membrane.h"

namespace {

struct Strip {
    int width, height;
    double push, left, right;
};

class MembraneStrip : public testing::TestWithParam<Strip> {};

// Columns 0 and width - 1 held at `left` and `right`, the rows between free
// from the top edge to the bottom one: nothing changes along a column, and
// along a row u(c - 1) - 2 u(c) + u(c + 1) = -push, solved by the parabola
// left + (right - left) c / L + push c (L - c) / 2 with L = width - 1.
TEST_P(MembraneStrip, IsTheParabolaOverTheLineBetweenItsEnds) {
    const Strip s = GetParam();
    const int last = s.width - 1;
    std::vector<double> grid(static_cast<std::size_t>(s.width) * s.height, 0.0);
    std::vector<std::uint8_t> free(grid.size(), 1);
    for (int row = 0; row < s.height; ++row) {
        grid[static_cast<std::size_t>(row) * s.width] = s.left;
        grid[static_cast<std::size_t>(row) * s.width + last] = s.right;
        free[static_cast<std::size_t>(row) * s.width] = 0;
        free[static_cast<std::size_t>(row) * s.width + last] = 0;
    }
    SettleMembrane(grid, free, s.width, s.height, s.push, 1e-10);
    for (int row = 0; row < s.height; ++row)
        for (int c = 0; c <= last; ++c) {
            const double expected =
                s.left + (s.right - s.left) * c / last + s.push * c * (last - c) / 2;
            ASSERT_NEAR(grid[static_cast<std::size_t>(row) * s.width + c], expected, 1e-7)
                << "row " << row << ", column " << c;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MembraneStrip,
                         testing::Values(Strip{33, 20, 1.0, 0.0, 0.0},      // odd width
                                         Strip{130, 150, 0.02, 3.0, -1.0},  // a face bitmap's
                                         Strip{64, 7, 0.5, 10.0, 2.0},      // even, few rows
                                         Strip{5, 3, 2.0, 1.0, 1.0}));      // too small to coarsen

// A ring between a held disc (the face, its depths uneven) and the
// background, cut by the grid's edges and with a held island in it: every
// free point meets 4 u - (neighbours) = push, a missing neighbour mirroring
// the one opposite, and the held points keep their values.
TEST(Membrane, MeetsEveryFreePointsEquationOnAnIrregularRegion) {
    const int width = 97, height = 80;
    const double push = 0.05;
    std::vector<double> grid(static_cast<std::size_t>(width) * height, 0.0);
    std::vector<std::uint8_t> free(grid.size(), 0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width + column;
            const double r = std::hypot(column - 40.0, row - 30.0);
            if (r < 12) {
                grid[i] = 20 + 0.1 * column - 0.05 * row;  // the held disc
            } else if (r < 45 && std::hypot(column - 70.0, row - 50.0) > 4) {
                free[i] = 1;
                grid[i] = -3;  // a poor start
            }
        }
    const std::vector<double> start = grid;
    SettleMembrane(grid, free, width, height, push, 1e-9);

    const auto at = [&](int row, int column) {
        row = row < 0 ? 1 : row >= height ? height - 2 : row;
        column = column < 0 ? 1 : column >= width ? width - 2 : column;
        return grid[static_cast<std::size_t>(row) * width + column];
    };
    int reachingEdges = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width + column;
            if (!free[i]) {
                ASSERT_EQ(grid[i], start[i]) << row << "," << column;
                continue;
            }
            if (row == 0 || column == 0 || row == height - 1) ++reachingEdges;
            const double unsettled = 4 * at(row, column) - at(row, column - 1) -
                                     at(row, column + 1) - at(row - 1, column) -
                                     at(row + 1, column) - push;
            ASSERT_NEAR(unsettled, 0.0, 1e-6) << row << "," << column;
        }
    EXPECT_GT(reachingEdges, 0);  // the mirrored edges were part of it
}

}  // namespace
