/*
 * Builds the complete bitmap file in memory and then hands it to the file in a single write.
 * Encoding finishes before the file is opened, so a failure while encoding leaves the path
 * untouched.
 */
#include "photo/face_bitmap.h"

#include "io/bitmap_header.h"
#include "platform/file.h"

namespace {

// Offsets count from the start of the file, whose first 14 bytes are the file header; the planes
// field lies 12 bytes into the info header after it.
constexpr std::size_t kPlanesAt = 26;
constexpr std::size_t kPixelBytesAt = 34;
constexpr std::size_t kPixelsPerMetreXAt = 38;
constexpr std::size_t kPixelsPerMetreYAt = 42;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

}  // namespace

std::vector<std::uint8_t> EncodeFaceBitmap(const RgbImage& face) {
    const auto width = static_cast<std::uint32_t>(face.width);
    const auto height = static_cast<std::uint32_t>(face.height);
    const std::uint64_t pixelBytes = bitmap::PixelDataBytes(width, height);
    std::vector<std::uint8_t> bytes(bitmap::kPlainHeaderSize + pixelBytes, 0);

    std::uint8_t* header = bytes.data();
    header[0] = 'B';
    header[1] = 'M';
    bitmap::MakePlainHeader(header, width, height);
    bitmap::Write32(header, bitmap::kWidthAt, width);
    bitmap::Write32(header, bitmap::kHeightAt, height);  // positive: bottom row first
    // Planes and bits per pixel are 16-bit little-endian fields; only the low byte is set here, so
    // the high byte must already be zero.
    header[kPlanesAt] = 1;
    header[bitmap::kBitsPerPixelAt] = bitmap::kTrueColourBits;
    bitmap::Write32(header, kPixelBytesAt, static_cast<std::uint32_t>(pixelBytes));
    bitmap::Write32(header, kPixelsPerMetreXAt, kPixelsPerMetre);
    bitmap::Write32(header, kPixelsPerMetreYAt, kPixelsPerMetre);

    // Rows bottom first, blue-green-red, padded with zeros to whole words.
    std::size_t at = bitmap::kPlainHeaderSize;
    // A row of 3 * width bytes plus width mod 4 is a multiple of 4: width 5 gives 15 + 1 = 16. The
    // buffer starts zeroed, so padding is just skipped.
    const std::size_t pad = width & 3u;
    for (int row = face.height - 1; row >= 0; --row) {
        for (int column = 0; column < face.width; ++column) {
            const std::uint8_t* pixel = face.Pixel(column, row);
            bytes[at++] = pixel[2];
            bytes[at++] = pixel[1];
            bytes[at++] = pixel[0];
        }
        at += pad;
    }
    return bytes;
}

void WriteFaceBitmap(const std::string& path, const RgbImage& face) {
    const std::vector<std::uint8_t> bytes = EncodeFaceBitmap(face);
    File file(path, File::Mode::Replace);
    file.Write(bytes.data(), bytes.size());
    file.Close();
}
