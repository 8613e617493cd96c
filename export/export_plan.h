#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "export/export_format.h"
#include "export/export_options.h"

// The most an export makes: more would take longer to write than anyone
// waits and more memory than a slicer is glad of.
inline constexpr std::uint64_t kMostTriangles = 5'000'000;
inline constexpr std::uint64_t kMostHeightMapSide = 8192;

// What an export of a W x H relief with its options will make. Counts too
// large for 64 bits are given as the largest 64-bit number.
struct ExportPlan {
    std::uint64_t split = 1;  // N: each cell between four points cut into N x N
    double cellMm = 0.0;      // the cells that makes: point spacing / N
    // Vertices across and down the fine surface, (W - 1) N + 1 and (H - 1) N + 1:
    // the height map's pixels.
    std::uint64_t columns = 0;
    std::uint64_t rows = 0;
    std::uint64_t solidTriangles = 0;    // of the closed solid
    std::uint64_t surfaceTriangles = 0;  // of the surface alone

    // The triangles of a file of that format (0 for the height map).
    std::uint64_t TrianglesOf(ExportFormat format, bool surfaceOnly) const;
};

// N for a point spacing and a cell: ceil(spacing / cell), a quotient within
// rounding of a whole number taken as that number; 1 for kPointCells.
std::uint64_t SplitOf(double spacingMm, double cellMm);

// Nothing for a relief narrower or lower than 2 points.
std::optional<ExportPlan> PlanExport(int columns, int rows, const ExportOptions& options);

enum class ExportLimit { Triangles, HeightMapSide };

// An export beyond a limit: what it would need and the finest cell that
// keeps within the limit, rounded up to a thousandth of a millimetre
// (nothing when even one cell per four points is beyond it).
struct LimitExceeded {
    ExportLimit limit = ExportLimit::Triangles;
    std::uint64_t needed = 0;  // triangles, or pixels along the longer side
    std::optional<double> fittingCellMm;
};

// Whether the export keeps within kMostTriangles (solids and surfaces) or
// kMostHeightMapSide (the height map). Nothing when it does, or when the
// relief makes no surface at all (the encoder refuses that itself).
std::optional<LimitExceeded> CheckExportLimits(int columns, int rows, ExportFormat format,
                                               const ExportOptions& options);

// The refusal in the export dialog's words and in vornel-cli's: the limit,
// what the request needs and the cell size that would fit.
std::string JapaneseText(const LimitExceeded& exceeded);
std::string EnglishText(const LimitExceeded& exceeded);
// A cell size as typed: "0.2", "0.083".
std::string CellText(double cellMm);

// The word for kPointCells where a cell size is typed.
inline constexpr std::string_view kPointCellsWord = "points";
// A typed cell size: kPointCellsWord, or millimetres as ParseSizeField
// (SizeField::Cell) reads them.
std::optional<SizeError> ParseCellSize(std::string_view text, double& cellMm);

// The export dialog's line on the export's fineness in its format: for a
// solid or surface "細かさ 0.194 mm（点の間を 4 分割）、三角形 615912 個", for
// the height map "細かさ 0.194 mm（点の間を 4 分割）、画素 517 × 597"; the
// limit's refusal (JapaneseText) when the export is beyond it, so that the
// line and CheckExportLimits always agree; empty when the relief makes no
// surface.
std::string JapaneseFinenessLine(int columns, int rows, ExportFormat format,
                                 const ExportOptions& options);
