// An export's progress: every phase heard of in proportion to its rows,
// items or bytes, and a stop heard in every phase with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "export/export_plan.h"
#include "export/height_map.h"
#include "export/obj_file.h"
#include "export/ply_file.h"
#include "export/relief_export.h"
#include "export/relief_solid.h"
#include "export/solid_painting.h"
#include "export/stl_file.h"
#include "io/io_session.h"
#include "mesh/photo_colours.h"
#include "support/temp_dir.h"
#include "views/model_fixture.h"

namespace {

constexpr int kColumns = 12;
constexpr int kRows = 9;

// Every value a meter told, in order.
struct Told {
    std::vector<double> values;
    ProgressMeter Meter() {
        return ProgressMeter([this](double done) { values.push_back(done); });
    }
};

ExportOptions Options(double cellMm) {
    ExportOptions options;
    options.size.widthMm = 11.0;  // 1 mm between the 12 points
    options.cellMm = cellMm;
    return options;
}

// Each row phase is heard of at its start and after every band of cells
// (split rows, as the surface is interpolated) or row: 9 point rows cut
// 3-fold are 25 fine rows in 9 bands; each encoder at its start and then per
// row or item.
TEST(ExportProgress, EveryPhaseIsHeardOfRowByRow) {
    TestWindow w;
    SetModel(*w, kColumns, kRows, [](int i) { return static_cast<float>(i % 5); });
    const ReliefView relief = w->Relief();
    for (const int split : {1, 3}) {
        SCOPED_TRACE(split);
        const int fineRows = (kRows - 1) * split + 1;
        const int fineColumns = (kColumns - 1) * split + 1;
        Told building;
        ProgressMeter meter = building.Meter();
        meter.Step(0.0, 1.0, 0);
        const ReliefSolid solid =
            BuildFineSolid(relief, PhotoColours(relief), ExportSize{11.0, 1.0, 2.0}, split, meter);
        // The step's start; the sampling's start and its bands; the
        // assembly's start and its rows.
        EXPECT_EQ(building.values.size(), 1u + (1u + kRows) + (1u + fineRows));
        EXPECT_EQ(building.values.back(), 1.0);
        EXPECT_TRUE(std::is_sorted(building.values.begin(), building.values.end()));

        // One report per triangle but the first, beside the start's.
        Told encoding;
        ProgressMeter stl = encoding.Meter();
        stl.Step(0.0, 1.0, solid.triangles.size());
        EncodeStl(solid, stl);
        EXPECT_EQ(encoding.values.size(), solid.triangles.size());
        EXPECT_TRUE(std::is_sorted(encoding.values.begin(), encoding.values.end()));

        // PLY: the step's start, then each of its two parts: its start and
        // every vertex or face but the first. OBJ: the same, and its
        // texture coordinates' start and rows between them.
        const std::size_t vertices = solid.positions.size();
        const std::size_t triangles = solid.triangles.size();
        ASSERT_EQ(vertices, static_cast<std::size_t>(fineColumns * fineRows) +
                                2u * (fineColumns + fineRows) - 4u);
        Told plyTold;
        ProgressMeter ply = plyTold.Meter();
        ply.Step(0.0, 1.0, 0);
        EncodePly(solid, false, ply);
        EXPECT_EQ(plyTold.values.size(), 1u + vertices + triangles);
        EXPECT_TRUE(std::is_sorted(plyTold.values.begin(), plyTold.values.end()));
        Told objTold;
        ProgressMeter obj = objTold.Meter();
        obj.Step(0.0, 1.0, 0);
        EncodeObj(solid, false, "a.mtl", "a.png", obj);
        EXPECT_EQ(objTold.values.size(), 1u + vertices + (1u + fineRows) + triangles);
        EXPECT_TRUE(std::is_sorted(objTold.values.begin(), objTold.values.end()));

        // The height map: its samples by bands, its compression row by row.
        Told sampling;
        ProgressMeter samples = sampling.Meter();
        const HeightMap map =
            BuildHeightMap(relief, Options(split == 1 ? kPointCells : 1.0 / split), samples);
        ASSERT_EQ(map.height, fineRows);
        EXPECT_EQ(sampling.values.size(), 1u + kRows);
        Told compressing;
        ProgressMeter png = compressing.Meter();
        EncodeHeightMap(map, png);
        EXPECT_EQ(compressing.values.size(), 1u + static_cast<std::size_t>(fineRows));
    }
}

// Painting is heard of at its start, every 4096 surface triangles given
// their filament and after the last: 11 x 8 cells cut 8-fold are 11 264
// surface triangles, heard of at 4096, 8192 and 11 264.
TEST(ExportProgress, PaintingIsHeardOfByTriangles) {
    TestWindow w;
    SetModel(*w, kColumns, kRows, [](int i) { return static_cast<float>(i % 5); });
    const ReliefView relief = w->Relief();
    ProgressMeter quiet;
    const ReliefSolid solid =
        BuildFineSolid(relief, PhotoColours(relief), ExportSize{11.0, 1.0, 2.0}, 8, quiet);
    ASSERT_EQ(solid.surfaceTriangles, 2u * 88u * 64u);
    Told painting;
    ProgressMeter meter = painting.Meter();
    meter.Step(0.0, 1.0, 0);
    PaintSolid(solid, ExportSize{11.0, 1.0, 2.0}, PaintOptions{}, meter);
    // The step's start, the part's start and the three.
    ASSERT_EQ(painting.values.size(), 5u);
    EXPECT_TRUE(std::is_sorted(painting.values.begin(), painting.values.end()));
    EXPECT_DOUBLE_EQ(painting.values[2] / painting.values[4], 4096.0 / 11264.0);
}

// A long part is heard of every thousandth of its items, not more often.
TEST(ExportProgress, ALongPartIsHeardOfEveryThousandth) {
    Told told;
    ProgressMeter meter = told.Meter();
    meter.Step(0.0, 1.0, 50'000);
    for (std::size_t i = 0; i < 50'000; ++i) meter.Done(i);
    // The start, then items 50, 100, ..., 49 950.
    ASSERT_EQ(told.values.size(), 1000u);
    EXPECT_DOUBLE_EQ(told.values[1], 0.001);
    EXPECT_DOUBLE_EQ(told.values.back(), 0.999);
}

// The whole flow of each format is heard of from 0 to 1 without a jump of
// more than a fifth of the bar but a single library call's; a stop asked for at any report of it (the
// surface, the painting, the encoding, the package, the write) is heard at
// that very report, and nothing is written.
TEST(ExportProgress, AStopIsHeardInEveryPhaseAndWritesNothing) {
    TempDir dir;
    TestWindow w;
    SetModel(*w, kColumns, kRows, [](int i) { return static_cast<float>(i % 5); });
    ExportOptions painted = Options(0.5);
    painted.paint = PaintOptions{};
    const struct {
        ExportFormat format;
        ExportOptions options;
    } cases[] = {{ExportFormat::Stl, Options(0.5)},     {ExportFormat::ThreeMf, Options(0.5)},
                 {ExportFormat::ThreeMf, painted},      {ExportFormat::Obj, Options(0.5)},
                 {ExportFormat::Ply, Options(0.5)},     {ExportFormat::HeightMap, Options(0.5)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ExtensionOf(c.format)) + (c.options.paint ? " painted" : ""));
        const ExportJob job = ExportJobOf(w->Relief(), c.format, c.options, dir.File("whole.out"));
        std::vector<double> told;
        ExportRelief(job, [&told](double done) { told.push_back(done); });
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.front(), 0.0);
        EXPECT_EQ(told.back(), 1.0);
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
        // The 3MF's model part is deflated in one call (libdeflate), weighed
        // as its time goes: about a quarter of the bar in one jump.
        const int longJumpsAllowed = c.format == ExportFormat::ThreeMf ? 1 : 0;
        int longJumps = 0;
        for (std::size_t i = 1; i < told.size(); ++i) {
            if (told[i] - told[i - 1] <= 0.2) continue;
            ++longJumps;
            EXPECT_LE(told[i] - told[i - 1], 0.3) << "after " << told[i - 1];
        }
        EXPECT_LE(longJumps, longJumpsAllowed);
        std::filesystem::remove_all(dir.File("whole.out"));
        for (const char* companion : {"whole.mtl", "whole.png"})
            std::filesystem::remove_all(dir.File(companion));

        // A stop at each report but the last (the renames have begun by then).
        const std::size_t reports = told.size();
        for (std::size_t at = 0; at + 1 < reports; ++at) {
            std::stop_source stop;
            std::size_t heard = 0;
            EXPECT_THROW(ExportRelief(job,
                                      [&](double) {
                                          if (heard++ == at) stop.request_stop();
                                      },
                                      stop.get_token()),
                         ExportCancelled)
                << at << " of " << reports;
            ASSERT_EQ(heard, at + 1) << "heard after the stop";
            ASSERT_TRUE(FolderEntries(dir.Path()).empty()) << at << " of " << reports;
        }
        // Asked at the last report, the stop comes too late: the set is written.
        std::stop_source late;
        std::size_t heard = 0;
        ExportRelief(job, [&](double) { if (++heard == reports) late.request_stop(); },
                     late.get_token());
        EXPECT_FALSE(FolderEntries(dir.Path()).empty());
        std::filesystem::remove_all(dir.File("whole.out"));
        for (const char* companion : {"whole.mtl", "whole.png"})
            std::filesystem::remove_all(dir.File(companion));
    }
}

}  // namespace
