#include "export/export_files.h"

#include <sys/stat.h>

namespace {

// The path with its extension replaced, e.g. face.obj -> face.mtl.
std::string WithExtension(const std::string& path, const char* extension) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + "." + extension;
}

bool IsThere(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::vector<std::string> ExportFiles(const std::string& path, ExportFormat format) {
    if (format != ExportFormat::Obj) return {path};
    return {path, WithExtension(path, "mtl"), WithExtension(path, "png")};
}

std::vector<std::string> ExistingExportFiles(const std::string& path, ExportFormat format) {
    std::vector<std::string> existing;
    for (std::string& file : ExportFiles(path, format))
        if (IsThere(file)) existing.push_back(std::move(file));
    return existing;
}
