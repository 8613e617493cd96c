// How finely an export cuts its surface, its limits, the fine height map's
// physical size, and an export's progress and cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "export/export_plan.h"
#include "export/export_refusal.h"
#include "export/relief_export.h"
#include "io/io_session.h"
#include "support/temp_dir.h"
#include "views/model_fixture.h"

namespace {

ExportOptions Options(double widthMm, double cellMm, bool surfaceOnly = false) {
    ExportOptions options;
    options.size.widthMm = widthMm;
    options.cellMm = cellMm;
    options.surfaceOnly = surfaceOnly;
    return options;
}

// N = ceil(spacing / cell), spacing = width / (W - 1); the fine surface has
// (W - 1) N + 1 by (H - 1) N + 1 vertices. The sample face: 130 x 150 at
// 100 mm, spacing 0.7752 mm: N = 4, 517 x 597 vertices, 2 * 516 * 596 =
// 615072 surface triangles, 2224 boundary vertices: 615072 + 4448 + 2222.
TEST(ExportPlan, CellsPerPointSpacingRoundUp) {
    struct Case {
        int columns, rows;
        double widthMm, cellMm;
        std::uint64_t split, fineColumns, fineRows, solidTriangles;
    };
    const Case cases[] = {
        {130, 150, 100.0, 0.2, 4, 517, 597, 621742},
        {130, 150, 100.0, kPointCells, 1, 130, 150, 2 * 129 * 149 + 2 * 556 + 554},
        // Spacing 1 mm: exactly 5 cells of 0.2, not 6; 0.3 gives 3.33, so 4.
        {101, 51, 100.0, 0.2, 5, 501, 251, 2 * 500 * 250 + 2 * 1500 + 1498},
        {101, 51, 100.0, 0.3, 4, 401, 201, 2 * 400 * 200 + 2 * 1200 + 1198},
        {101, 51, 100.0, 0.25, 4, 401, 201, 2 * 400 * 200 + 2 * 1200 + 1198},
        // A cell wider than the spacing: one per point.
        {101, 51, 100.0, 5.0, 1, 101, 51, 2 * 100 * 50 + 2 * 300 + 298},
    };
    for (const Case& c : cases) {
        const std::optional<ExportPlan> plan =
            PlanExport(c.columns, c.rows, Options(c.widthMm, c.cellMm));
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->split, c.split) << c.cellMm;
        EXPECT_EQ(plan->columns, c.fineColumns) << c.cellMm;
        EXPECT_EQ(plan->rows, c.fineRows) << c.cellMm;
        EXPECT_EQ(plan->solidTriangles, c.solidTriangles) << c.cellMm;
        EXPECT_DOUBLE_EQ(plan->cellMm, c.widthMm / (c.columns - 1) / c.split);
    }
    EXPECT_FALSE(PlanExport(1, 5, Options(100.0, 0.2)));
}

// 130 x 150 at 100 mm and 0.05 mm: N = 16, 2065 x 2385 vertices, nearly ten
// million triangles. N = 11 makes 4669828, N = 12 5555662: the finest cell that
// fits gives 11, 0.7752 / 11 = 0.07047, shown rounded up as 0.071.
// 130 x 150 at 2000 mm and 0.2 mm: N = 78, a height map 11623 pixels high;
// 8191 / 149 = 54 at most, 15.504 / 54 = 0.2871, shown as 0.288.
TEST(ExportPlan, BeyondTheLimitsRefusedWithTheCellThatFits) {
    const std::optional<LimitExceeded> triangles =
        CheckExportLimits(130, 150, ExportFormat::ThreeMf, Options(100.0, 0.05));
    ASSERT_TRUE(triangles);
    EXPECT_EQ(triangles->limit, ExportLimit::Triangles);
    EXPECT_EQ(triangles->needed, 2u * 2064 * 2384 + 2 * 8896 + 8894);
    ASSERT_TRUE(triangles->fittingCellMm);
    EXPECT_DOUBLE_EQ(*triangles->fittingCellMm, 0.071);
    EXPECT_EQ(EnglishText(*triangles),
              "the export would have 9867838 triangles, more than the limit of 5000000; a cell "
              "of 0.071 mm or more fits (--cell 0.071)");
    EXPECT_EQ(
        JapaneseText(*triangles),
        "三角形が9867838個になり、上限の5000000個を超えます。細かさを0.071 mm以上にしてください");
    EXPECT_FALSE(CheckExportLimits(130, 150, ExportFormat::ThreeMf, Options(100.0, 0.071)));

    const std::optional<LimitExceeded> side =
        CheckExportLimits(130, 150, ExportFormat::HeightMap, Options(2000.0, 0.2));
    ASSERT_TRUE(side);
    EXPECT_EQ(side->limit, ExportLimit::HeightMapSide);
    EXPECT_EQ(side->needed, 149u * 78 + 1);
    EXPECT_DOUBLE_EQ(*side->fittingCellMm, 0.288);
    EXPECT_FALSE(CheckExportLimits(130, 150, ExportFormat::HeightMap, Options(2000.0, 0.288)));
    // The same cell is far within the height map's limit at 100 mm, and the
    // surface alone has fewer triangles than the solid.
    EXPECT_FALSE(CheckExportLimits(130, 150, ExportFormat::HeightMap, Options(100.0, 0.05)));
    EXPECT_FALSE(CheckExportLimits(130, 150, ExportFormat::Stl, Options(100.0, 0.2)));
}

TEST(ExportPlan, CellTextsArePointsOrMillimetres) {
    double cell = -1.0;
    EXPECT_FALSE(ParseCellSize("points", cell));
    EXPECT_EQ(cell, kPointCells);
    EXPECT_FALSE(ParseCellSize(" 0.15 ", cell));
    EXPECT_EQ(cell, 0.15);
    for (const char* bad : {"0", "-0.2", "point", "", "0.2mm"}) {
        const std::optional<SizeError> error = ParseCellSize(bad, cell);
        ASSERT_TRUE(error) << bad;
        EXPECT_EQ(error->field, SizeField::Cell);
    }
    EXPECT_EQ(EnglishReason({SizeField::Cell, SizeProblem::NotANumber}),
              "--cell needs a number or points");
    EXPECT_EQ(JapaneseReason({SizeField::Cell, SizeProblem::NotPositive}),
              "細かさには0より大きい数を入力してください");
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The pHYs chunk's data: pixels per unit across, down, and the unit (1: metre).
struct Physical {
    std::uint32_t across = 0, down = 0;
    int unit = -1;
};

Physical PhysicalSizeOf(const std::vector<std::uint8_t>& png) {
    const std::string text(png.begin(), png.end());
    const std::size_t at = text.find("pHYs");
    if (at == std::string::npos || BigEndian32(png, at - 4) != 9) return {};
    return {BigEndian32(png, at + 4), BigEndian32(png, at + 8), png[at + 12]};
}

// 11 x 6 points 10 mm wide: spacing 1 mm, 0.2 mm cells, 51 x 26 pixels of
// 0.2 mm, 5000 a metre. 7 mm wide: spacing 0.7, N = 4, cells of 0.175 mm,
// 5714.29 a metre. One per point at 10 mm: 1000 a metre.
TEST(ExportPlan, HeightMapHasAPixelPerFineVertexAndItsPhysicalSize) {
    TestWindow w;
    SetModel(*w, 11, 6, [](int i) { return static_cast<float>(i % 4); });
    struct Case {
        double widthMm, cellMm;
        std::uint32_t columns, rows, perMetre;
    };
    for (const Case& c : {Case{10.0, 0.2, 51, 26, 5000}, Case{7.0, 0.2, 41, 21, 5714},
                          Case{10.0, kPointCells, 11, 6, 1000}}) {
        const std::vector<FileContent> files = EncodeExport(ExportJobOf(w->Relief(), ExportFormat::HeightMap, Options(c.widthMm, c.cellMm), "h.png"));
        ASSERT_EQ(files.size(), 1u);
        const std::vector<std::uint8_t>& png = files[0].bytes;
        EXPECT_EQ(BigEndian32(png, 16), c.columns) << c.widthMm;
        EXPECT_EQ(BigEndian32(png, 20), c.rows) << c.widthMm;
        const Physical physical = PhysicalSizeOf(png);
        EXPECT_EQ(physical.across, c.perMetre) << c.widthMm;
        EXPECT_EQ(physical.down, c.perMetre) << c.widthMm;
        EXPECT_EQ(physical.unit, 1) << c.widthMm;
    }
}

TEST(ReliefExport, RefusedBeyondTheLimitsBeforeAnythingIsBuilt) {
    TempDir dir;
    TestWindow w;
    SetModel(*w, 130, 150);
    try {
        ExportRelief(ExportJobOf(w->Relief(), ExportFormat::Stl, Options(100.0, 0.01), dir.File("a.stl")));
        ADD_FAILURE() << "forty million triangles were exported";
    } catch (const ExportRefused& refused) {
        EXPECT_EQ(refused.Problem(), ExportProblem::TooFine);
        EXPECT_NE(std::string(refused.what()).find("--cell 0.071"), std::string::npos);
        EXPECT_NE(refused.Japanese().find("0.071 mm以上"), std::string::npos);
    }
    EXPECT_TRUE(FolderEntries(dir.Path()).empty());
}

}  // namespace
