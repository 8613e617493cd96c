/*
 * Works out how finely an export cuts the relief's cells, what that yields in vertices and
 * triangles, and whether the result keeps within the limits. PlanExport derives the split from the
 * spacing of the columns and the counts from the split; CheckExportLimits judges that plan and,
 * when it is too large, looks for a cell that fits. The text functions put the plan or the refusal
 * into words. Sizes are worked out in double and only then made 64-bit counts, so a huge request
 * is counted instead of overflowing.
 */
#include "export/export_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr std::uint64_t kCountCeiling = std::numeric_limits<std::uint64_t>::max();
// Quotients this close to a whole number are that number: the spacing and the
// cell are decimals that a double holds only nearly.
constexpr double kWholeTolerance = 1e-12;
// Fitting cells are given to a thousandth of a millimetre, rounded up.
constexpr double kCellSteps = 1000.0;

// A count worked out in double: exact below 2^53, the largest 64-bit number
// beyond what 64 bits hold.
std::uint64_t Count(double value) {
    // Written as a negation so that NaN ends here too. The bound lies just under 2^64, about
    // 1.845e19, from where the cast would be undefined.
    if (!(value < 1.8e19)) return kCountCeiling;
    return static_cast<std::uint64_t>(value);
}

// Needs at least 2 columns, which PlanExport makes sure of. 100 mm over 130 columns gives 100 /
// 129 = 0.775 mm.
double Spacing(int columns, const ExportOptions& options) {
    return options.size.widthMm / (columns - 1);
}

// Fine vertices along a side of `points` points.
double FineSide(int points, double split) { return (points - 1) * split + 1.0; }

double TrianglesAt(int columns, int rows, double split, bool surfaceOnly) {
    const double fineColumns = FineSide(columns, split);
    const double fineRows = FineSide(rows, split);
    return surfaceOnly ? SurfaceTriangles(fineColumns, fineRows)
                       : SolidTriangles(fineColumns, fineRows);
}

// The coarsest rounding up of spacing / split that still gives that split.
std::optional<double> FittingCell(double spacing, std::uint64_t split) {
    // Not even split 1 keeps within the limit, so there is no cell to offer.
    if (split == 0) return std::nullopt;
    // 0.775 mm at split 11 is 0.0705, rounded up to 0.071, which SplitOf turns back into 11. The
    // loop steps on if rounding in double still leaves the split too large.
    double cell = std::ceil(spacing / static_cast<double>(split) * kCellSteps) / kCellSteps;
    while (SplitOf(spacing, cell) > split) cell += 1.0 / kCellSteps;
    return cell;
}

}  // namespace

std::uint64_t ExportPlan::TrianglesOf(ExportFormat format, bool surfaceOnly) const {
    if (format == ExportFormat::HeightMap) return 0;
    return surfaceOnly ? surfaceTriangles : solidTriangles;
}

std::uint64_t SplitOf(double spacingMm, double cellMm) {
    // Zero, a negative cell and NaN all mean one cell per four points.
    if (!(cellMm > kPointCells)) return 1;
    const double quotient = spacingMm / cellMm;
    if (!(quotient < 1.0e18)) return kCountCeiling;
    // A quotient a hair above 3 would become 4 under ceil alone; the tolerance, relative to the
    // quotient's size, keeps it 3. A true fraction such as 0.775 / 0.2 = 3.88 goes up to 4.
    const double whole = std::round(quotient);
    const double split =
        std::fabs(quotient - whole) <= kWholeTolerance * whole ? whole : std::ceil(quotient);
    // At least 1 even for a quotient of zero, so PlanExport can divide by the split.
    return split < 1.0 ? 1 : static_cast<std::uint64_t>(split);
}

std::optional<ExportPlan> PlanExport(int columns, int rows, const ExportOptions& options) {
    if (columns < 2 || rows < 2) return std::nullopt;
    const double spacing = Spacing(columns, options);
    ExportPlan plan;
    plan.split = SplitOf(spacing, options.cellMm);
    const auto split = static_cast<double>(plan.split);
    // The cell actually made, often finer than the one asked for: 0.2 asked of a 0.775 mm spacing
    // gives split 4 and 0.194.
    plan.cellMm = spacing / split;
    plan.columns = Count(FineSide(columns, split));
    plan.rows = Count(FineSide(rows, split));
    plan.solidTriangles = Count(TrianglesAt(columns, rows, split, false));
    plan.surfaceTriangles = Count(TrianglesAt(columns, rows, split, true));
    return plan;
}

std::optional<LimitExceeded> CheckExportLimits(int columns, int rows, ExportFormat format,
                                               const ExportOptions& options) {
    const std::optional<ExportPlan> plan = PlanExport(columns, rows, options);
    if (!plan) return std::nullopt;
    const double spacing = Spacing(columns, options);
    if (format == ExportFormat::HeightMap) {
        const std::uint64_t side = std::max(plan->columns, plan->rows);
        if (side <= kMostHeightMapSide) return std::nullopt;
        // At least 1, since a plan exists, so the division below is never by zero. For 150 points
        // 8191 / 149 = 54, and 54 x 149 + 1 = 8047 pixels fit where 55 would give 8196.
        const std::uint64_t longest = static_cast<std::uint64_t>(std::max(columns, rows) - 1);
        return LimitExceeded{ExportLimit::HeightMapSide, side,
                             FittingCell(spacing, (kMostHeightMapSide - 1) / longest)};
    }
    const std::uint64_t triangles = plan->TrianglesOf(format, options.surfaceOnly);
    if (triangles <= kMostTriangles) return std::nullopt;
    // The largest split within the limit: the count grows with the split.
    std::uint64_t fits = 0;
    // Bisection: fits is 0 or a split within the limit, beyond is over it, and the loop ends when
    // they are neighbours. A 130 x 150 solid planned at split 78 tries 39, 19, 9, 14, 11 and 12
    // and ends with fits = 11.
    std::uint64_t beyond = plan->split;
    while (beyond - fits > 1) {
        const std::uint64_t middle = fits + (beyond - fits) / 2;
        if (TrianglesAt(columns, rows, static_cast<double>(middle), options.surfaceOnly) <=
            static_cast<double>(kMostTriangles))
            fits = middle;
        else
            beyond = middle;
    }
    return LimitExceeded{ExportLimit::Triangles, triangles, FittingCell(spacing, fits)};
}

std::optional<SizeError> ParseCellSize(std::string_view text, double& cellMm) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // This word is the one accepted way to kPointCells, since ParseSizeField refuses a typed 0 as
    // not positive.
    if (text == kPointCellsWord) {
        cellMm = kPointCells;
        return std::nullopt;
    }
    return ParseSizeField(SizeField::Cell, text, cellMm);
}

std::string JapaneseFinenessLine(int columns, int rows, ExportFormat format,
                                 const ExportOptions& options) {
    const std::optional<ExportPlan> plan = PlanExport(columns, rows, options);
    if (!plan) return {};
    if (const std::optional<LimitExceeded> exceeded =
            CheckExportLimits(columns, rows, format, options))
        return JapaneseText(*exceeded);
    char cell[48];
    std::snprintf(cell, sizeof cell, "%.3f", plan->cellMm);
    const std::string fineness =
        "細かさ " + std::string(cell) + " mm（点の間を " + std::to_string(plan->split) + " 分割）、";
    if (format == ExportFormat::HeightMap)
        return fineness + "画素 " + std::to_string(plan->columns) + " × " +
               std::to_string(plan->rows);
    return fineness + "三角形 " +
           std::to_string(plan->TrianglesOf(format, options.surfaceOnly)) + " 個";
}

std::string CellText(double cellMm) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", cellMm);
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    // The decimal point stops the stripping above, so 10.000 becomes "10." and then "10", not "1".
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

std::string JapaneseText(const LimitExceeded& exceeded) {
    std::string text = exceeded.limit == ExportLimit::Triangles
                           ? "三角形が" + std::to_string(exceeded.needed) + "個になり、上限の" +
                                 std::to_string(kMostTriangles) + "個を超えます。"
                           : "高さマップの一辺が" + std::to_string(exceeded.needed) +
                                 "ピクセルになり、上限の" + std::to_string(kMostHeightMapSide) +
                                 "ピクセルを超えます。";
    if (exceeded.fittingCellMm)
        return text + "細かさを" + CellText(*exceeded.fittingCellMm) + " mm以上にしてください";
    return text + "どの細かさでも書き出せません";
}

std::string EnglishText(const LimitExceeded& exceeded) {
    std::string text =
        exceeded.limit == ExportLimit::Triangles
            ? "the export would have " + std::to_string(exceeded.needed) +
                  " triangles, more than the limit of " + std::to_string(kMostTriangles)
            : "the height map would be " + std::to_string(exceeded.needed) +
                  " pixels a side, more than the limit of " + std::to_string(kMostHeightMapSide);
    if (exceeded.fittingCellMm)
        return text + "; a cell of " + CellText(*exceeded.fittingCellMm) +
               " mm or more fits (--cell " + CellText(*exceeded.fittingCellMm) + ")";
    return text + "; no cell size fits, not even --cell points";
}
