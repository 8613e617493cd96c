#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The content of one file to be written.
struct FileContent {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

// Writes files that belong together (a model and its material and texture)
// so that all of them get their new content or none does: when one cannot
// be written, or the folders cannot be synced once they are renamed, every
// old file at these paths is as it was and no new one is left. Each file is
// treated as File::Mode::Replace treats it (links, mode, owner and group).
// Raises FileError for the file that failed.
void WriteFilesTogether(std::span<const FileContent> files);
