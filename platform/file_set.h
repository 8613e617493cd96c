#pragma once

#include <cstdint>
#include <functional>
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
//
// progress, when given, is told the bytes written so far to the hidden files
// (step 1 below) every few MiB, each piece sent on to the disk as it goes so
// that the reports follow the disk, after each file is synced, and once more just
// before the renames begin; whatever it throws abandons the set, leaving every
// file as it was, and is thrown on.
using WriteProgress = std::function<void(std::uint64_t written)>;
void WriteFilesTogether(std::span<const FileContent> files, const WriteProgress& progress = {});
