/*
 * Turns a relief's depths into 16-bit grey levels and hands them to the PNG encoder. The levels
 * come either straight from the model points or from the smooth surface refined by the export
 * plan's split, stretched in both cases over the depth range of the points. The metered build and
 * the encoding share one meter: the build takes it up to kSamplesShare and the encoding goes on
 * from there, so they run in that order.
 */
#include "export/height_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "export/depth_range.h"
#include "export/export_plan.h"
#include "export/export_refusal.h"
#include "export/png_file.h"
#include "mesh/smooth_surface.h"

namespace {

constexpr double kWhite = 65535.0;
constexpr double kMillimetresPerMetre = 1000.0;
// The share of the whole that sampling the surface takes; compressing the
// picture takes the rest.
constexpr double kSamplesShare = 0.4;

// Both builds start here, so an empty relief or a non-finite depth is refused before any picture
// memory is taken.
DepthRange CheckedRange(const ReliefView& relief) {
    if (relief.width <= 0 || relief.height <= 0 || relief.points.empty())
        throw ExportRefused(ExportProblem::Empty);
    const DepthRange range = DepthRangeOf(relief);
    if (!range.finite) throw ExportRefused(ExportProblem::NotFinite);
    return range;
}

// Needs a span other than 0 and a depth within the range. For a range of 10 to 20, depth 15 gives
// 0.5 * 65535 + 0.5 = 32768; depth 20 gives 65535.5, which floor brings back to 65535, the largest
// value the type holds.
std::uint16_t Grey(double depth, const DepthRange& range, double span) {
    return static_cast<std::uint16_t>(std::floor((depth - range.min) / span * kWhite + 0.5));
}

}  // namespace

HeightMap BuildHeightMap(const ReliefView& relief) {
    const DepthRange range = CheckedRange(relief);
    HeightMap map;
    map.width = relief.width;
    map.height = relief.height;
    map.lowest = range.min;
    map.highest = range.max;
    // The new pixels are zero, so a flat relief can return below without a division by its zero
    // span.
    map.grey.resize(relief.points.size());
    const double span = static_cast<double>(range.max) - range.min;
    if (span == 0.0) return map;
    std::size_t i = 0;
    for (int row = 0; row < relief.height; ++row)
        for (int column = 0; column < relief.width; ++column)
            map.grey[i++] = Grey(relief.DepthAt(column, row), range, span);
    return map;
}

HeightMap BuildHeightMap(const ReliefView& relief, const ExportOptions& options,
                         ProgressMeter& meter) {
    const DepthRange range = CheckedRange(relief);
    const std::optional<ExportPlan> plan = PlanExport(relief.width, relief.height, options);
    // A single row or column has no spacing to cut: one pixel per point.
    if (!plan) return BuildHeightMap(relief);
    const int split = static_cast<int>(plan->split);
    const SmoothSurface surface = SmoothSurfaceOf(relief);
    HeightMap map;
    map.width = surface.RefinedColumns(split);
    map.height = surface.RefinedRows(split);
    map.lowest = range.min;
    map.highest = range.max;
    // Cells 0.1 mm wide give 1000 / 0.1 = 10000 pixels per metre.
    map.pixelsPerMetre =
        static_cast<std::uint32_t>(std::lround(kMillimetresPerMetre / plan->cellMm));
    meter.Step(0.0, kSamplesShare, static_cast<std::size_t>(map.height));
    const double span = static_cast<double>(range.max) - range.min;
    // The surface's rows run from the bottom, the picture's from the top: the
    // bands of cells are sampled from the top down, so that the picture grows
    // row after row into memory reserved beforehand, first touched band by
    // band as the meter hears of them (export/growing_bytes.h).
    map.grey.reserve(static_cast<std::size_t>(map.width) * map.height);
    std::vector<float> depths(static_cast<std::size_t>(split) * map.width);
    // Rounded up, so a last incomplete band counts too: 9 rows at split 4 make 3 bands, and the
    // top one, sampled first, holds the single row 8.
    const int bands = (map.height - 1) / split + 1;
    int sampled = 0;
    for (int band = bands - 1; band >= 0; --band) {
        const int first = band * split;
        const int count = std::min(split, map.height - first);
        surface.RefineRows(split, first, count, depths);
        // Rows within a band also run bottom to top, so they are taken from the last to the first.
        for (int k = count - 1; k >= 0; --k) {
            const float* line = depths.data() + static_cast<std::size_t>(k) * map.width;
            const std::size_t used = map.grey.size();
            map.grey.resize(used + static_cast<std::size_t>(map.width));
            std::uint16_t* out = map.grey.data() + used;
            if (span != 0.0)
                for (int x = 0; x < map.width; ++x) out[x] = Grey(line[x], range, span);
        }
        sampled += count;
        meter.Done(static_cast<std::size_t>(sampled));
    }
    return map;
}

// to_chars writes no terminating zero, so the end of the text comes from result.ptr.
std::string FloatText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::vector<std::uint8_t> EncodeHeightMap(const HeightMap& map, ProgressMeter& meter) {
    const png::TextChunk texts[] = {{kDepthMinKey, FloatText(map.lowest)},
                                    {kDepthMaxKey, FloatText(map.highest)}};
    // Whatever the meter throws from the row callback is carried past libpng and leaves this
    // function.
    meter.Step(kSamplesShare, 1.0, static_cast<std::size_t>(map.height));
    return png::EncodeGrey16(map.width, map.height, map.grey, texts, map.pixelsPerMetre,
                             [&meter](int rows) { meter.Done(static_cast<std::size_t>(rows)); });
}
