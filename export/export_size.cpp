/*
 * Reads and checks the sizes a person types, words the refusals, and works out the outer size and
 * triangle count of the resulting solid. Typed text and ready values go through the same
 * CheckValue, so both meet the same bounds. The triangle formulas take double, which lets a
 * planned grid be counted before it is built; the integer versions wrap them for a relief's own
 * points.
 */
#include "export/export_size.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "export/depth_range.h"
#include "export/export_refusal.h"
#include "platform/number_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

double LargestOf(SizeField field) {
    switch (field) {
        case SizeField::Width: return kMaxWidthMm;
        case SizeField::DepthScale: return kMaxDepthScale;
        case SizeField::Base: return kMaxBaseMm;
        case SizeField::Cell: return kMaxCellMm;
    }
    return 0.0;
}

std::optional<SizeError> CheckValue(SizeField field, double value) {
    // NaN has to be caught first: it fails value > 0 too and would be reported as not positive.
    if (std::isnan(value)) return SizeError{field, SizeProblem::NotANumber};
    if (!(value > 0.0)) return SizeError{field, SizeProblem::NotPositive};
    // The bound itself is allowed: a width of 10000 passes, 10001 does not. Infinity ends here as
    // well.
    if (value > LargestOf(field)) return SizeError{field, SizeProblem::TooLarge};
    return std::nullopt;
}

// "10000" rather than "10000.000000".
std::string Decimal(double value) {
    char text[32];
    // %g keeps six significant digits, enough for the present bounds; from 1000000 on it would
    // switch to 1e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::optional<SizeError> ParseSizeField(SizeField field, std::string_view text, double& value) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool outOfRange = false;
    const std::optional<double> number = number_text::Decimal(text, &outOfRange);
    // Tested before number, so that a value a double can't hold is told apart from text that is no
    // number. value keeps its old content here.
    if (outOfRange) {
        // Beyond a double: below zero, too close to zero to tell apart, or huge.
        const bool negative = text.starts_with('-');
        // Of texts out of range, 1e-400 counts as not positive and 1e400 as too large.
        const bool tiny =
            text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        return SizeError{field,
                         negative || tiny ? SizeProblem::NotPositive : SizeProblem::TooLarge};
    }
    if (!number) return SizeError{field, SizeProblem::NotANumber};
    const double parsed = *number;
    // Stored before the check, so a refused 0 or 20000 ends up in value too; callers go by the
    // result.
    value = parsed;
    return CheckValue(field, parsed);
}

std::optional<SizeError> CheckExportSize(const ExportSize& size) {
    // Goes through width, depth scale and base in that order and stops at the first problem; the
    // cell size isn't part of ExportSize.
    if (auto error = CheckValue(SizeField::Width, size.widthMm)) return error;
    if (auto error = CheckValue(SizeField::DepthScale, size.depthScale)) return error;
    return CheckValue(SizeField::Base, size.baseMm);
}

std::string JapaneseReason(const SizeError& error) {
    const char* name = error.field == SizeField::Width        ? "幅"
                       : error.field == SizeField::DepthScale ? "奥行きの倍率"
                       : error.field == SizeField::Base       ? "台の厚さ"
                                                              : "細かさ";
    const std::string unit = error.field == SizeField::DepthScale ? "" : " mm";
    switch (error.problem) {
        case SizeProblem::NotANumber: return std::string(name) + "には数を入力してください";
        case SizeProblem::NotPositive:
            return std::string(name) + "には0より大きい数を入力してください";
        case SizeProblem::TooLarge:
            return std::string(name) + "は" + Decimal(LargestOf(error.field)) + unit +
                   "以下にしてください";
    }
    return {};
}

std::string EnglishReason(const SizeError& error) {
    const char* name = error.field == SizeField::Width        ? "--width-mm"
                       : error.field == SizeField::DepthScale ? "--depth-scale"
                       : error.field == SizeField::Base       ? "--base-mm"
                                                              : "--cell";
    switch (error.problem) {
        case SizeProblem::NotANumber:
            return std::string(name) + (error.field == SizeField::Cell ? " needs a number or points"
                                                                       : " needs a number");
        case SizeProblem::NotPositive: return std::string(name) + " must be greater than 0";
        case SizeProblem::TooLarge:
            return std::string(name) + " must be at most " + Decimal(LargestOf(error.field));
    }
    return {};
}

double SurfaceTriangles(double columns, double rows) {
    if (columns < 2 || rows < 2) return 0.0;
    return 2.0 * (columns - 1) * (rows - 1);
}

double SolidTriangles(double columns, double rows) {
    if (columns < 2 || rows < 2) return 0.0;
    // Two per boundary edge for the walls, and the back polygon over the
    // 2(W + H) - 4 boundary points in as many triangles less two.
    const double boundary = 2.0 * (columns + rows) - 4.0;
    // For 130 x 150 points: 38442 for the surface, 1112 for the walls along 556 boundary edges and
    // 554 for the back, 40108 in all. The smallest solid, 2 x 2, has 2 + 8 + 2 = 12.
    return SurfaceTriangles(columns, rows) + 2.0 * boundary + (boundary - 2.0);
}

std::size_t SurfaceTriangleCount(int columns, int rows) {
    return static_cast<std::size_t>(SurfaceTriangles(columns, rows));
}

std::size_t SolidTriangleCount(int columns, int rows) {
    return static_cast<std::size_t>(SolidTriangles(columns, rows));
}

std::optional<ExportSummary> SummarizeExport(const ReliefView& relief, const ExportSize& size) {
    if (relief.width < 2 || relief.height < 2) return std::nullopt;
    const DepthRange range = DepthRangeOf(relief);
    if (!range.finite) return std::nullopt;
    // The spacing of the columns serves the rows too, so the points lie on a square grid. 130 x
    // 150 points at 100 mm give a pitch of 0.775 and a height of 149 x 0.775 = 115.5.
    const double pitch = size.widthMm / (relief.width - 1);
    ExportSummary summary;
    summary.widthMm = size.widthMm;
    summary.heightMm = pitch * (relief.height - 1);
    // Depths are in units of the pitch: at 0.775 mm a range of 10 at scale 1 adds 7.75 mm to the
    // base.
    summary.thicknessMm =
        size.baseMm + (static_cast<double>(range.max) - range.min) * size.depthScale * pitch;
    // Counts the points' own mesh, without the finer cells of ExportOptions::cellMm.
    summary.triangles = SolidTriangleCount(relief.width, relief.height);
    return summary;
}

std::string OuterSizeText(const ExportSummary& summary) {
    char text[128];
    std::snprintf(text, sizeof text, "%.1f × %.1f × %.1f mm", summary.widthMm, summary.heightMm,
                  summary.thicknessMm);
    return text;
}

std::string JapaneseSummaryLine(const ReliefView& relief, const ExportSize& size) {
    if (const std::optional<ExportSummary> summary = SummarizeExport(relief, size))
        return "外形 " + OuterSizeText(*summary) + "、三角形 " +
               std::to_string(summary->triangles) + " 個";
    // SummarizeExport gives nothing for two reasons; when the size isn't the one, a depth is not
    // finite.
    const bool tooSmall = relief.width < 2 || relief.height < 2;
    return JapaneseText(tooSmall ? ExportProblem::TooSmall : ExportProblem::NotFinite);
}
