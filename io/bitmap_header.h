#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/face_model.h"

// The few fields of a 24-bit bitmap file's header that the program uses.
// Offsets are bytes from the start of the file; fields are little-endian.
namespace bitmap {

inline constexpr std::size_t kHeaderBytesRead = 59;    // what a load keeps of a header
inline constexpr std::size_t kHeaderBufferSize = 60;   // the last byte means nothing
inline constexpr std::uint32_t kPlainHeaderSize = 54;  // file header plus 40-byte info header
inline constexpr std::uint32_t kPlainInfoSize = 40;
inline constexpr std::size_t kFileSizeAt = 2;
inline constexpr std::size_t kPixelOffsetAt = 10;
inline constexpr std::size_t kInfoSizeAt = 14;
inline constexpr std::size_t kWidthAt = 18;
inline constexpr std::size_t kHeightAt = 22;
inline constexpr std::size_t kBitsPerPixelAt = 28;
inline constexpr std::uint16_t kTrueColourBits = 24;
inline constexpr std::size_t kBytesPerPixel = 3;  // blue, green, red
// Longest pixel row of an image the model can hold, pad bytes included.
inline constexpr std::size_t kMaxRowBytes = kBytesPerPixel * face_model::kMaxWidth + 3;

std::uint32_t Read32(const std::uint8_t* bytes, std::size_t at);
std::uint16_t Read16(const std::uint8_t* bytes, std::size_t at);
void Write32(std::uint8_t* bytes, std::size_t at, std::uint32_t value);

// Bytes of pixel data: height rows of 3 x width bytes and width & 3 pad bytes.
std::uint64_t PixelDataBytes(std::uint32_t width, std::uint32_t height);

// A header whose pixel data starts at byte 54 right after a 40-byte info header.
bool IsPlainHeader(const std::uint8_t* bytes);
// Turns the first 54 bytes of a header into a plain one for pixel data of the
// given size written right behind it.
void MakePlainHeader(std::uint8_t* bytes, std::uint32_t width, std::uint32_t height);

// The start of a bitmap file as read before anything is loaded from it.
struct BitmapHeader {
    std::uint8_t bytes[kHeaderBufferSize] = {};  // bytes not in the file stay 0
    std::size_t bytesRead = 0;
    std::uint64_t fileLength = 0;

    std::uint32_t Width() const { return Read32(bytes, kWidthAt); }
    std::uint32_t Height() const { return Read32(bytes, kHeightAt); }
    std::uint16_t BitsPerPixel() const { return Read16(bytes, kBitsPerPixelAt); }
    std::uint32_t PixelOffset() const { return Read32(bytes, kPixelOffsetAt); }
    // The whole header is there, the pixel data starts behind it and the file
    // holds every row the width and height promise.
    bool IsComplete() const;
};

// Opens the file, reads its first 59 bytes and its length, and closes it.
// Raises FileError.
BitmapHeader ReadBitmapHeader(const std::string& path);

}  // namespace bitmap
