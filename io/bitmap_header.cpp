/*
 * Decodes and encodes little-endian header fields and works out how many bytes the pixel rows
 * take. Loading fills a zeroed buffer, and the completeness test compares what the fields promise
 * with the recorded file length; the same arithmetic gives the file size when a header is made
 * plain.
 */
#include "io/bitmap_header.h"

#include "platform/file.h"

namespace bitmap {

std::uint32_t Read32(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void Write32(std::uint8_t* bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t PixelDataBytes(std::uint32_t width, std::uint32_t height) {
    // The sum is a multiple of 4 for every width: 130 gives 390 + 2 = 392 bytes, so 150 rows take
    // 58800.
    const std::uint64_t rowBytes = kBytesPerPixel * std::uint64_t{width} + (width & 3u);
    return std::uint64_t{height} * rowBytes;
}

bool IsPlainHeader(const std::uint8_t* bytes) {
    return Read32(bytes, kPixelOffsetAt) == kPlainHeaderSize &&
           Read32(bytes, kInfoSizeAt) == kPlainInfoSize;
}

void MakePlainHeader(std::uint8_t* bytes, std::uint32_t width, std::uint32_t height) {
    // Width, height and depth fields are left as they stand, so they must already fit the given
    // size.
    const std::uint64_t fileSize = kPlainHeaderSize + PixelDataBytes(width, height);
    Write32(bytes, kFileSizeAt, static_cast<std::uint32_t>(fileSize));
    Write32(bytes, kPixelOffsetAt, kPlainHeaderSize);
    Write32(bytes, kInfoSizeAt, kPlainInfoSize);
}

bool BitmapHeader::IsComplete() const {
    // Without the byte count, the zeros that fill up a short header would be taken for fields.
    if (bytesRead < kPlainHeaderSize || PixelOffset() < kPlainHeaderSize) return false;
    return std::uint64_t{PixelOffset()} + PixelDataBytes(Width(), Height()) <= fileLength;
}

BitmapHeader ReadBitmapHeader(const std::string& path) {
    BitmapHeader header;
    File file(path, File::Mode::Read);
    header.bytesRead = file.Read(header.bytes, kHeaderBytesRead);
    header.fileLength = file.Length();
    file.Close();
    return header;
}

}  // namespace bitmap
