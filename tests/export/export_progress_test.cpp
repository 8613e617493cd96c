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
#include "export/relief_export.h"
#include "export/relief_solid.h"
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
// (split rows, as the surface is interpolated): 9 point rows cut 3-fold are
// 25 fine rows in 9 bands; each encoder, at its start and then per row or item.
TEST(ExportProgress, EveryPhaseIsHeardOfRowByRow) {
    TestWindow w;
    SetModel(*w, kColumns, kRows, [](int i) { return static_cast<float>(i % 5); });
    const ReliefView relief = w->Relief();
    for (const int split : {1, 3}) {
        SCOPED_TRACE(split);
        const int fineRows = (kRows - 1) * split + 1;
        Told building;
        ProgressMeter meter = building.Meter();
        meter.Step(0.0, 1.0, static_cast<std::size_t>(fineRows));
        const ReliefSolid solid =
            BuildFineSolid(relief, PhotoColours(relief), ExportSize{11.0, 1.0, 2.0}, split, meter);
        EXPECT_EQ(building.values.size(), 1u + kRows);
        EXPECT_EQ(building.values.back(), 1.0);

        // One report per triangle but the first, beside the start's.
        Told encoding;
        ProgressMeter stl = encoding.Meter();
        stl.Step(0.0, 1.0, solid.triangles.size());
        EncodeStl(solid, stl);
        EXPECT_EQ(encoding.values.size(), solid.triangles.size());
        EXPECT_TRUE(std::is_sorted(encoding.values.begin(), encoding.values.end()));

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
// more than a fifth of the bar; a stop asked for at any stage of it (the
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
        for (std::size_t i = 1; i < told.size(); ++i)
            EXPECT_LE(told[i] - told[i - 1], 0.2) << "after " << told[i - 1];
        std::filesystem::remove_all(dir.File("whole.out"));
        for (const char* companion : {"whole.mtl", "whole.png"})
            std::filesystem::remove_all(dir.File(companion));

        // A stop at each report but the last (the renames have begun by then).
        const std::size_t reports = told.size();
        for (const std::size_t at : {std::size_t{0}, reports / 8, reports / 4, reports / 2,
                                     3 * reports / 4, reports - 3, reports - 2}) {
            std::stop_source stop;
            std::size_t heard = 0;
            EXPECT_THROW(ExportRelief(job,
                                      [&](double) {
                                          if (heard++ == at) stop.request_stop();
                                      },
                                      stop.get_token()),
                         ExportCancelled)
                << at << " of " << reports;
            EXPECT_EQ(heard, at + 1) << "heard after the stop";
            EXPECT_TRUE(FolderEntries(dir.Path()).empty()) << at << " of " << reports;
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
