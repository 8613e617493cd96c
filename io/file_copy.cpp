/*
 * Reads chunks until one comes back empty, writing just the bytes each read delivered, so a short
 * last chunk adds no padding.
 */
#include "io/file_copy.h"

#include <cstdint>

#include "platform/file.h"

namespace {
constexpr std::size_t kCopyChunkBytes = 1024;
}

void CopyFileContents(const std::string& from, const std::string& to) {
    File source(from, File::Mode::Read);
    File target(to, File::Mode::Replace);
    std::uint8_t chunk[kCopyChunkBytes];
    for (std::size_t got; (got = source.Read(chunk, sizeof chunk)) != 0;) target.Write(chunk, got);
    source.Close();
    target.Close();
}
