// Small islands of one filament take the filament around them.
#include <gtest/gtest.h>

#include <vector>

#include "paint/island_cleanup.h"
#include "paint/paint_region.h"

namespace {

// A grid of unit cells, `columns` x `rows`, two triangles a cell (lower,
// upper), cells row by row from the bottom: each triangle's area is 1/2.
struct Grid {
    std::vector<Vec3> positions;
    std::vector<Triangle> triangles;
    int columns = 0;

    Grid(int cellColumns, int cellRows) : columns(cellColumns) {
        const int w = cellColumns + 1;
        for (int y = 0; y <= cellRows; ++y)
            for (int x = 0; x <= cellColumns; ++x)
                positions.push_back(Vec3{static_cast<float>(x), static_cast<float>(y), 0.0f});
        auto at = [w](int x, int y) { return static_cast<std::uint32_t>(y * w + x); };
        for (int y = 0; y < cellRows; ++y)
            for (int x = 0; x < cellColumns; ++x) {
                triangles.push_back(Triangle{at(x, y), at(x + 1, y), at(x + 1, y + 1)});
                triangles.push_back(Triangle{at(x, y), at(x + 1, y + 1), at(x, y + 1)});
            }
    }
    // Both triangles of a cell.
    void Paint(std::vector<std::uint8_t>& filaments, int x, int y, std::uint8_t filament) const {
        const std::size_t cell = static_cast<std::size_t>(y * columns + x);
        filaments[2 * cell] = filaments[2 * cell + 1] = filament;
    }
};

}  // namespace

TEST(IslandCleanup, IslandsBelowTheAreaTakeTheFilamentAroundThemLargerOnesStay) {
    // 4 x 4 cells of filament 0; one cell of 1 (area 1) and a column of four
    // cells of 2 (area 4) along the right.
    const Grid grid(4, 4);
    std::vector<std::uint8_t> painted(grid.triangles.size(), 0);
    grid.Paint(painted, 1, 1, 1);
    for (int y = 0; y < 4; ++y) grid.Paint(painted, 3, y, 2);

    std::vector<std::uint8_t> filaments = painted;
    MergeSmallIslands(grid.positions, grid.triangles, 0.0, filaments);
    EXPECT_EQ(filaments, painted) << "0 keeps every triangle";

    filaments = painted;
    MergeSmallIslands(grid.positions, grid.triangles, 2.0, filaments);
    std::vector<std::uint8_t> expected = painted;
    grid.Paint(expected, 1, 1, 0);
    EXPECT_EQ(filaments, expected);

    filaments = painted;
    MergeSmallIslands(grid.positions, grid.triangles, 4.5, filaments);
    EXPECT_EQ(filaments, std::vector<std::uint8_t>(grid.triangles.size(), 0));
}

TEST(IslandCleanup, ASpeckJoinsTheNeighbourItSharesMostEdgesWithAndALoneFilamentStays) {
    // 3 x 1 cells, triangles (lower, upper) per cell: 0 0 | 0 1 | 2 2. The
    // middle upper triangle (area 1/2) shares its diagonal with the middle
    // lower one and its left side with the left cell's lower one, both 0, and
    // no edge with 2. The island of 2 (area 1) is not below 1 and stays.
    const Grid grid(3, 1);
    std::vector<std::uint8_t> filaments = {0, 0, 0, 1, 2, 2};
    MergeSmallIslands(grid.positions, grid.triangles, 1.0, filaments);
    EXPECT_EQ(filaments, (std::vector<std::uint8_t>{0, 0, 0, 0, 2, 2}));

    // One filament everywhere, smaller than the area: nothing to merge with.
    std::vector<std::uint8_t> alone(grid.triangles.size(), 3);
    MergeSmallIslands(grid.positions, grid.triangles, 100.0, alone);
    EXPECT_EQ(alone, std::vector<std::uint8_t>(grid.triangles.size(), 3));
}

TEST(IslandCleanup, AFeaturesLargestIslandOfItsOwnFilamentStaysWhileSpecksGo) {
    // 6 x 4 cells of skin in filament 0. Row 2, cells 1 to 4, is a brow:
    // cells 1 and 2 in filament 1 (area 2), cell 3 in the skin's 0, cell 4
    // in 1 again (area 1). A speck of 1 on the skin at cell (4, 0) (area 1).
    // Below 3 every island of 1 goes; with the regions the brow keeps its
    // larger island of its own filament, its speck and the skin's speck go.
    const Grid grid(6, 4);
    std::vector<std::uint8_t> painted(grid.triangles.size(), 0);
    std::vector<PaintRegion> regions(grid.triangles.size(), PaintRegion::Skin);
    for (int x = 1; x <= 4; ++x) {
        const std::size_t cell = static_cast<std::size_t>(2 * grid.columns + x);
        regions[2 * cell] = regions[2 * cell + 1] = PaintRegion::Brows;
    }
    for (const int x : {1, 2, 4}) grid.Paint(painted, x, 2, 1);
    grid.Paint(painted, 4, 0, 1);

    std::vector<std::uint8_t> filaments = painted;
    MergeSmallIslands(grid.positions, grid.triangles, 3.0, filaments);
    EXPECT_EQ(filaments, std::vector<std::uint8_t>(grid.triangles.size(), 0));

    filaments = painted;
    MergeSmallIslands(grid.positions, grid.triangles, 3.0, filaments, regions);
    std::vector<std::uint8_t> expected(grid.triangles.size(), 0);
    grid.Paint(expected, 1, 2, 1);
    grid.Paint(expected, 2, 2, 1);
    EXPECT_EQ(filaments, expected);
}
