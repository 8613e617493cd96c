#include "io/scratch_image.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/path.h"

namespace {

constexpr char kCacheSubfolder[] = "vornel";

bool FolderWritable(const std::string& folder) {
    return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// The user's cache folder for the program; empty when there is no home.
std::string CacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Relative values are to be ignored, as for every XDG base folder.
    if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/" + kCacheSubfolder;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.cache/" + kCacheSubfolder;
    return {};
}

}  // namespace

std::string ScratchImagePath(const std::string& programFolderPath) {
    if (FolderWritable(path::FolderOf(programFolderPath))) return programFolderPath;
    const std::string cache = CacheFolder();
    if (cache.empty()) return programFolderPath;
    // A folder that cannot be made shows as a file error when the scratch
    // image is written.
    std::error_code ignored;
    std::filesystem::create_directories(cache, ignored);
    return cache + "/" + path::FileNameOf(programFolderPath);
}
