#include "cli/export_options.h"

#include <stdexcept>
#include <string>

namespace {

struct SizeOption {
    std::string_view name;
    SizeField field;
    double ExportSize::*value;
};

constexpr SizeOption kSizeOptions[] = {
    {"--width-mm", SizeField::Width, &ExportSize::widthMm},
    {"--depth-scale", SizeField::DepthScale, &ExportSize::depthScale},
    {"--base-mm", SizeField::Base, &ExportSize::baseMm},
};

constexpr std::string_view kSurfaceOnly = "--surface-only";

}  // namespace

bool IsOptionWord(std::string_view word) { return word.starts_with("--"); }

void TakeExportOption(std::span<const std::string_view> words, std::size_t& at,
                      ExportOptions& options) {
    const std::string_view word = words[at];
    if (word == kSurfaceOnly) {
        options.surfaceOnly = true;
        ++at;
        return;
    }
    for (const SizeOption& option : kSizeOptions) {
        if (word != option.name) continue;
        if (at + 1 >= words.size())
            throw std::invalid_argument(std::string(option.name) + " needs a value");
        const std::string_view text = words[at + 1];
        if (auto error = ParseSizeField(option.field, text, options.size.*option.value))
            throw std::invalid_argument(EnglishReason(*error) + ": " + std::string(text));
        at += 2;
        return;
    }
    throw std::invalid_argument("unknown option: " + std::string(word));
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
