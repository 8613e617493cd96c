#include "photo/jpeg_structure.h"

namespace {

constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kFirstRestart = 0xD0;
constexpr std::uint8_t kLastRestart = 0xD7;
constexpr std::uint8_t kTemporary = 0x01;

bool HasLength(std::uint8_t marker) {
    return marker != kTemporary && (marker < kFirstRestart || marker > kLastRestart);
}

// In entropy-coded data 0xFF is followed by 0x00 or a restart marker, so the
// first 0xFF 0xD9 after the first scan's header is the end of the image.
bool EndFollows(const std::uint8_t* bytes, std::size_t from, std::size_t size) {
    for (std::size_t at = from; at + 1 < size; ++at)
        if (bytes[at] == kMarkerPrefix && bytes[at + 1] == kEndOfImage) return true;
    return false;
}

}  // namespace

bool JpegIsCutShort(const std::uint8_t* bytes, std::size_t size) {
    if (size < 2 || bytes[0] != kMarkerPrefix || bytes[1] != kStartOfImage) return false;
    std::size_t at = 2;
    while (true) {
        if (at >= size) return true;
        if (bytes[at] != kMarkerPrefix) return false;
        // Any number of 0xFF may stand before a marker.
        while (at < size && bytes[at] == kMarkerPrefix) ++at;
        if (at >= size) return true;
        const std::uint8_t marker = bytes[at++];
        if (marker == kEndOfImage) return false;
        if (!HasLength(marker)) continue;
        if (at + 2 > size) return true;
        const std::size_t length = static_cast<std::size_t>(bytes[at]) << 8 | bytes[at + 1];
        if (length < 2) return false;
        if (marker == kStartOfScan) return !EndFollows(bytes, at + length, size);
        at += length;
    }
}
