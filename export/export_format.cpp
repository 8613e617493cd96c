#include "export/export_format.h"

#include <array>
#include <cctype>

namespace {

struct Named {
    ExportFormat format;
    std::string_view extension;
};

constexpr std::array<Named, 5> kFormats = {{{ExportFormat::Stl, "stl"},
                                            {ExportFormat::ThreeMf, "3mf"},
                                            {ExportFormat::Obj, "obj"},
                                            {ExportFormat::Ply, "ply"},
                                            {ExportFormat::HeightMap, "png"}}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

std::optional<ExportFormat> FormatOfPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string_view extension = name.substr(dot + 1);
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
