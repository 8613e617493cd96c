/*
 * Lists the files an export writes, three for Obj and one otherwise, and which of them exist
 * already.
 */
#include "export/export_files.h"

#include <sys/stat.h>

#include "platform/path.h"

namespace {

// Uses lstat, which does not follow links, so a link whose target is gone still counts as there.
bool IsThere(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

std::vector<std::string> ExportFiles(const std::string& path, ExportFormat format) {
    if (format != ExportFormat::Obj) return {path};
    return {path, path::WithExtension(path, "mtl"), path::WithExtension(path, "png")};
}

std::vector<std::string> ExistingExportFiles(const std::string& path, ExportFormat format) {
    std::vector<std::string> existing;
    for (std::string& file : ExportFiles(path, format))
        if (IsThere(file)) existing.push_back(std::move(file));
    return existing;
}
