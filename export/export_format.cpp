/*
 * Matches a path's extension against one table to choose the format, and reads the same table
 * backwards to name a format's extension, so the two directions can't disagree.
 */
#include "export/export_format.h"

#include "platform/path.h"

#include <array>
#include <cctype>

namespace {

struct Named {
    ExportFormat format;
    std::string_view extension;
};

// The extensions stay in lower case because SameIgnoringCase lowers only the path's side; an entry
// "STL" would match nothing.
constexpr std::array<Named, 5> kFormats = {{{ExportFormat::Stl, "stl"},
                                            {ExportFormat::ThreeMf, "3mf"},
                                            {ExportFormat::Obj, "obj"},
                                            {ExportFormat::Ply, "ply"},
                                            {ExportFormat::HeightMap, "png"}}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower needs a value that an unsigned char can hold; a negative char, as in UTF-8 text,
    // would be undefined behaviour.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

std::optional<ExportFormat> FormatOfPath(std::string_view path) {
    const std::string_view extension = path::ExtensionOf(path);
    if (extension.empty()) return std::nullopt;
    for (const Named& named : kFormats)
        if (SameIgnoringCase(extension, named.extension)) return named.format;
    return std::nullopt;
}

std::string_view ExtensionOf(ExportFormat format) {
    for (const Named& named : kFormats)
        if (named.format == format) return named.extension;
    return {};
}

bool CanBeSurfaceOnly(ExportFormat format) {
    return format == ExportFormat::Obj || format == ExportFormat::Ply;
}
