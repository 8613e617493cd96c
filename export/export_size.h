#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/relief_view.h"

// The size a relief is exported at: its width, how its depths are scaled and
// the plate it stands on. Shared by the export dialog and vornel-cli.
struct ExportSize {
    double widthMm = 100.0;   // the solid's outer width
    double depthScale = 1.0;  // 1: depths in the same unit as the pixel pitch
    double baseMm = 2.0;      // from the back to the lowest relief point
};

// Cell: the export's cell size (ExportOptions::cellMm, export/export_options.h).
enum class SizeField { Width, DepthScale, Base, Cell };

enum class SizeProblem { NotANumber, NotPositive, TooLarge };

struct SizeError {
    SizeField field;
    SizeProblem problem;
};

// Largest sensible values; anything beyond is a typing slip.
inline constexpr double kMaxWidthMm = 10000.0;
inline constexpr double kMaxDepthScale = 1000.0;
inline constexpr double kMaxBaseMm = 1000.0;
inline constexpr double kMaxCellMm = 1000.0;

// Reads one field's text (a decimal number, blanks around it allowed) into
// value; the problem when it is not a number or out of range.
std::optional<SizeError> ParseSizeField(SizeField field, std::string_view text, double& value);
// The first value out of range, if any.
std::optional<SizeError> CheckExportSize(const ExportSize& size);

// The reason in the export dialog's words, and in vornel-cli's (option names).
std::string JapaneseReason(const SizeError& error);
std::string EnglishReason(const SizeError& error);

// What a solid of this relief at this size will be.
struct ExportSummary {
    double widthMm = 0.0;      // x
    double heightMm = 0.0;     // y, the picture's height
    double thicknessMm = 0.0;  // z, from the back to the highest point
    std::size_t triangles = 0;
};

// Triangles of the closed solid of a grid of columns x rows vertices, and of
// its surface alone (0 below 2 x 2). Worked out in double so that a planned
// grid too large to build is counted too: exact below 2^53.
double SolidTriangles(double columns, double rows);
double SurfaceTriangles(double columns, double rows);
// The same for a W x H relief.
std::size_t SolidTriangleCount(int columns, int rows);
std::size_t SurfaceTriangleCount(int columns, int rows);
// Nothing when the relief cannot make a solid (too small or not finite).
std::optional<ExportSummary> SummarizeExport(const ReliefView& relief, const ExportSize& size);
// "100.0 × 115.5 × 14.2 mm".
std::string OuterSizeText(const ExportSummary& summary);
// The export dialog's line: "外形 100.0 × 115.5 × 14.2 mm、三角形 40108 個", or
// why the relief makes no solid.
std::string JapaneseSummaryLine(const ReliefView& relief, const ExportSize& size);
