/*
 * Takes the export's options from words to checked values in two passes. AddExportOptions gives
 * the parser a place for each option's text, and after parsing ReadExportOptions turns those texts
 * into numbers and choices, throwing std::invalid_argument with a message for the user at the
 * first bad one. OutputFormatOf then holds the output's extension against the options read, and
 * FileInTheWay looks for existing files that the export would replace unasked.
 */
#include "cli/export_options.h"

#include <stdexcept>
#include <vector>

#include "cli/option_parser.h"
#include "export/export_files.h"
#include "export/export_plan.h"
#include "paint/paint_options.h"
#include "platform/number_text.h"

namespace {

// Ties an option's name to the text it is parsed into and the number it ends in. The members are
// pointers to members, so one table serves both the registering and the reading loop, and a new
// size option needs only a row here.
struct SizeOption {
    const char* name;
    SizeField field;
    std::optional<std::string> ExportOptionTexts::*text;
    double ExportSize::*value;
};

constexpr SizeOption kSizeOptions[] = {
    {"--width-mm", SizeField::Width, &ExportOptionTexts::widthMm, &ExportSize::widthMm},
    {"--depth-scale", SizeField::DepthScale, &ExportOptionTexts::depthScale,
     &ExportSize::depthScale},
    {"--base-mm", SizeField::Base, &ExportOptionTexts::baseMm, &ExportSize::baseMm},
};

// Far beyond any relief's area: a larger value is a typing slip.
constexpr double kLargestIslandMm2 = 1.0e6;

// Needs texts.filaments to be set, as it is read without a check; ReadExportOptions calls this
// only then. The filaments are parsed first because the range of --base-filament depends on their
// count.
PaintOptions ReadPaintOptions(const ExportOptionTexts& texts) {
    PaintOptions paint;
    if (const std::optional<PaletteProblem> problem = ParseFilaments(*texts.filaments, paint))
        throw std::invalid_argument("bad --filaments value '" + *texts.filaments + "': " +
                                    EnglishReason(*problem) + " (a count or #RRGGBB,#RRGGBB,...)");
    if (texts.baseFilament) {
        const std::optional<int> base = number_text::Whole(*texts.baseFilament);
        // Filaments are counted from 1: with 4 asked, 4 is the last one accepted, and 0 and 5
        // throw.
        if (!base || *base < 1 || *base > paint.AskedCount())
            throw std::invalid_argument("bad --base-filament value '" + *texts.baseFilament +
                                        "': expected a filament from 1 to " +
                                        std::to_string(paint.AskedCount()));
        paint.baseFilament = *base;
    }
    if (texts.minIsland) {
        const std::optional<double> area = number_text::Decimal(*texts.minIsland);
        // Written as not at least 0, which also refuses a NaN, where a test for less than 0 would
        // let it through. Both ends, 0 and 1000000, are accepted.
        if (!area || !(*area >= 0.0) || *area > kLargestIslandMm2)
            throw std::invalid_argument("bad --min-island value '" + *texts.minIsland +
                                        "': expected square millimetres from 0 to 1000000");
        paint.minIslandMm2 = *area;
    }
    if (texts.paintFrom)
        if (const std::optional<PaintSourceProblem> problem = ParsePaintFrom(*texts.paintFrom, paint))
            throw std::invalid_argument("bad --paint-from value '" + *texts.paintFrom + "': " +
                                        EnglishReason(*problem));
    return paint;
}

}  // namespace

void AddExportOptions(CommandOptions& commandLine, ExportOptionTexts& texts) {
    for (const SizeOption& option : kSizeOptions)
        commandLine.AddValue(option.name, texts.*option.text, "");
    commandLine.AddValue("--cell", texts.cell, "");
    commandLine.AddFlag("--surface-only", texts.surfaceOnly);
    commandLine.AddFlag("--overwrite", texts.overwrite);
    commandLine.AddValue("--filaments", texts.filaments, "");
    commandLine.AddValue("--base-filament", texts.baseFilament, "");
    commandLine.AddValue("--min-island", texts.minIsland, "");
    commandLine.AddValue("--paint-from", texts.paintFrom, "");
    commandLine.AddFlag("--no-colors", texts.noColours);
}

ExportOptions ReadExportOptions(const ExportOptionTexts& texts) {
    ExportOptions options;
    options.surfaceOnly = texts.surfaceOnly;
    for (const SizeOption& option : kSizeOptions) {
        const std::optional<std::string>& text = texts.*option.text;
        // An option not given keeps the default of ExportSize.
        if (!text) continue;
        if (auto error = ParseSizeField(option.field, *text, options.size.*option.value))
            throw std::invalid_argument(EnglishReason(*error) + ": " + *text);
    }
    if (texts.cell)
        if (auto error = ParseCellSize(*texts.cell, options.cellMm))
            throw std::invalid_argument(EnglishReason(*error) + ": " + *texts.cell);
    // Tested before either option is applied, so that neither silently wins over the other.
    if (texts.filaments && texts.noColours)
        throw std::invalid_argument("--no-colors and --filaments exclude each other");
    options.colourless = texts.noColours;
    // The three options that refine the painting are refused without --filaments instead of being
    // ignored. Only the first is named, in the order tested: with --min-island and --paint-from
    // both given, the message names --min-island.
    if (texts.filaments)
        options.paint = ReadPaintOptions(texts);
    else if (texts.baseFilament || texts.minIsland || texts.paintFrom)
        throw std::invalid_argument(std::string(texts.baseFilament ? "--base-filament"
                                                : texts.minIsland  ? "--min-island"
                                                                   : "--paint-from") +
                                    " applies only with --filaments");
    return options;
}

// The extension alone picks the format. An option that the format cannot honour throws here,
// before the input is opened.
ExportFormat OutputFormatOf(std::string_view path, const ExportOptions& options) {
    const std::optional<ExportFormat> format = FormatOfPath(path);
    if (!format)
        throw std::invalid_argument("the output must end in .stl, .3mf, .obj, .ply or .png: " +
                                    std::string(path));
    if (options.surfaceOnly && !CanBeSurfaceOnly(*format))
        throw std::invalid_argument("--surface-only applies to .obj and .ply only");
    if (options.paint && *format != ExportFormat::ThreeMf)
        throw std::invalid_argument("--filaments applies to .3mf only");
    if (options.colourless && *format != ExportFormat::ThreeMf)
        throw std::invalid_argument("--no-colors applies to .3mf only");
    return *format;
}

// Gives the first file in the way, or nothing when the export may go on. For face.obj with
// face.obj and face.mtl both there, the first is passed over as the named output and face.mtl is
// returned.
std::optional<std::string> FileInTheWay(const std::string& path, ExportFormat format,
                                        bool overwrite) {
    if (overwrite) return std::nullopt;
    // OUTPUT was named: it is replaced, as ever. Only files beside it that the
    // user did not name are kept.
    for (const std::string& existing : ExistingExportFiles(path, format))
        if (existing != path) return existing;
    return std::nullopt;
}
