#include "mesh/photo_colours.h"

#include <string>

#include "io/bitmap_header.h"
#include "platform/file.h"

namespace {

std::vector<Rgb8> ModelColours(const ReliefView& relief) {
    std::vector<Rgb8> colours(relief.points.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = Rgb8{relief.colors[i][0], relief.colors[i][1], relief.colors[i][2]};
    return colours;
}

// Reads the pixel rows of a bitmap of exactly the relief's size; false when
// the file is gone, changed size or is cut short.
bool ReadBitmapColours(const ReliefView& relief, std::vector<Rgb8>& colours) {
    File file(std::string(relief.sourcePath), File::Mode::Read);
    bitmap::BitmapHeader header;
    header.bytesRead = file.Read(header.bytes, bitmap::kHeaderBytesRead);
    header.fileLength = file.Length();
    if (header.bytesRead < bitmap::kPlainHeaderSize ||
        header.BitsPerPixel() != bitmap::kTrueColourBits ||
        header.Width() != static_cast<std::uint32_t>(relief.width) ||
        header.Height() != static_cast<std::uint32_t>(relief.height) || !header.IsComplete())
        return false;
    const std::size_t rowBytes =
        bitmap::kBytesPerPixel * relief.width + face_model::RowPadOf(header.Width());
    file.Seek(header.PixelOffset());
    std::uint8_t row[bitmap::kMaxRowBytes];
    for (int k = 0; k < relief.height; ++k) {
        if (file.Read(row, rowBytes) != rowBytes) return false;
        for (int c = 0; c < relief.width; ++c) {
            const std::uint8_t* bgr = row + bitmap::kBytesPerPixel * c;
            colours[static_cast<std::size_t>(k * relief.width + c)] = Rgb8{bgr[2], bgr[1], bgr[0]};
        }
    }
    file.Close();
    return true;
}

}  // namespace

std::vector<Rgb8> PhotoColours(const ReliefView& relief) {
    const bool fits =
        relief.width > 0 && relief.height > 0 && relief.width <= face_model::kMaxWidth &&
        relief.height <= face_model::kMaxHeight &&
        relief.points.size() == static_cast<std::size_t>(relief.width) * relief.height;
    if (!fits || relief.sourcePath.empty()) return ModelColours(relief);
    try {
        std::vector<Rgb8> colours(relief.points.size());
        if (ReadBitmapColours(relief, colours)) return colours;
    } catch (const FileError&) {
    }
    return ModelColours(relief);
}
