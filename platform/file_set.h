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
// be written, those already written are taken back and every old file at
// these paths is as it was. Each file is written through File::Mode::Replace.
// Raises FileError for the file that failed.
void WriteFilesTogether(std::span<const FileContent> files);
