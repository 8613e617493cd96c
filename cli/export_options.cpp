#include "cli/export_options.h"

#include <CLI/CLI.hpp>
#include <stdexcept>
#include <vector>

#include "cli/option_parser.h"
#include "export/export_files.h"
#include "export/export_plan.h"

namespace {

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

}  // namespace

void AddExportOptions(CLI::App& app, ExportOptionTexts& texts) {
    for (const SizeOption& option : kSizeOptions)
        AddValueOption(app, option.name, texts.*option.text, "");
    AddValueOption(app, "--cell", texts.cell, "");
    app.add_flag("--surface-only", texts.surfaceOnly);
    app.add_flag("--overwrite", texts.overwrite);
}

ExportOptions ReadExportOptions(const ExportOptionTexts& texts) {
    ExportOptions options;
    options.surfaceOnly = texts.surfaceOnly;
    for (const SizeOption& option : kSizeOptions) {
        const std::optional<std::string>& text = texts.*option.text;
        if (!text) continue;
        if (auto error = ParseSizeField(option.field, *text, options.size.*option.value))
            throw std::invalid_argument(EnglishReason(*error) + ": " + *text);
    }
    if (texts.cell)
        if (auto error = ParseCellSize(*texts.cell, options.cellMm))
            throw std::invalid_argument(EnglishReason(*error) + ": " + *texts.cell);
    return options;
}

ExportFormat OutputFormatOf(std::string_view path, const ExportOptions& options) {
    const std::optional<ExportFormat> format = FormatOfPath(path);
    if (!format)
        throw std::invalid_argument("the output must end in .stl, .3mf, .obj, .ply or .png: " +
                                    std::string(path));
    if (options.surfaceOnly && !CanBeSurfaceOnly(*format))
        throw std::invalid_argument("--surface-only applies to .obj and .ply only");
    return *format;
}

std::optional<std::string> FileInTheWay(const std::string& path, ExportFormat format,
                                        bool overwrite) {
    if (overwrite) return std::nullopt;
    // OUTPUT was named: it is replaced, as ever. Only files beside it that the
    // user did not name are kept.
    for (const std::string& existing : ExistingExportFiles(path, format))
        if (existing != path) return existing;
    return std::nullopt;
}
