#include "export/png_file.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <exception>
#include <stdexcept>

#include "platform/file.h"

namespace png {
namespace {

struct Picture {
    int width;
    int height;
    int bitDepth;
    int colourType;
    std::size_t rowBytes;
    const std::uint8_t* pixels;  // rows top first
    bool littleEndian = false;   // 16-bit samples as they lie in memory, swapped by libpng
    std::span<const TextChunk> texts;
    std::uint32_t pixelsPerMetre = 0;  // 0: no pHYs chunk
    const RowsDone* rowsDone = nullptr;
};

// Where the encoder's bytes go. An exception must not cross libpng's C frames:
// the write callback keeps it here and makes libpng give up; the caller
// throws it again once libpng has returned.
struct Output {
    std::vector<std::uint8_t> bytes;
    std::exception_ptr failure;
};

void AppendBytes(png_structp writer, png_bytep data, png_size_t length) {
    auto* out = static_cast<Output*>(png_get_io_ptr(writer));
    try {
        out->bytes.insert(out->bytes.end(), data, data + length);
    } catch (...) {
        out->failure = std::current_exception();
        png_error(writer, "output failed");
    }
}

void NoFlush(png_structp) {}

// libpng's own messages are not for the user; the failure is reported by the
// caller. An error handler must not return: it jumps back to Encode.
void QuietError(png_structp writer, png_const_charp) { png_longjmp(writer, 1); }
void QuietWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back here; nothing with a destructor
// lives in this frame, so the jump skips none.
bool Encode(const Picture& picture, Output& out) {
    png_structp writer =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    if (writer == nullptr) return false;
    png_infop info = png_create_info_struct(writer);
    if (info == nullptr || setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, &out, AppendBytes, NoFlush);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), picture.bitDepth, picture.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!picture.texts.empty()) {
        png_text chunks[8] = {};
        int count = 0;
        for (const TextChunk& text : picture.texts) {
            if (count == 8) break;
            chunks[count].compression = PNG_TEXT_COMPRESSION_NONE;
            chunks[count].key = const_cast<char*>(text.key.c_str());
            chunks[count].text = const_cast<char*>(text.value.c_str());
            chunks[count].text_length = text.value.size();
            ++count;
        }
        png_set_text(writer, info, chunks, count);
    }
    if (picture.pixelsPerMetre != 0)
        png_set_pHYs(writer, info, picture.pixelsPerMetre, picture.pixelsPerMetre,
                     PNG_RESOLUTION_METER);
    png_write_info(writer, info);
    // libpng swaps each row in its own copy: the pixels stay as they are.
    if (picture.littleEndian) png_set_swap(writer);
    for (int row = 0; row < picture.height; ++row) {
        png_write_row(writer, picture.pixels + static_cast<std::size_t>(row) * picture.rowBytes);
        // What the caller throws is kept as the output's failure is: libpng
        // is let go of first.
        if (picture.rowsDone != nullptr && *picture.rowsDone) {
            try {
                (*picture.rowsDone)(row + 1);
            } catch (...) {
                out.failure = std::current_exception();
                png_destroy_write_struct(&writer, &info);
                return false;
            }
        }
    }
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return true;
}

void CheckSize(int width, int height, std::size_t samples, std::size_t perPixel) {
    if (width <= 0 || height <= 0 ||
        samples != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * perPixel)
        throw std::invalid_argument("picture size does not match its pixels");
}

std::vector<std::uint8_t> EncodeOrThrow(const Picture& picture) {
    Output out;
    // Room for the picture uncompressed (with a filter byte per row and a
    // little for the chunks), reserved, not touched: the output then grows
    // without ever being copied whole, and its memory is touched row by row.
    constexpr std::size_t kChunkRoom = 4096;
    out.bytes.reserve((picture.rowBytes + 1) * static_cast<std::size_t>(picture.height) +
                      kChunkRoom);
    if (!Encode(picture, out)) {
        if (out.failure) std::rethrow_exception(out.failure);
        throw std::runtime_error("the PNG encoder failed");
    }
    return std::move(out.bytes);
}

}  // namespace

std::vector<std::uint8_t> EncodeRgb8(int width, int height, std::span<const std::uint8_t> rgb) {
    constexpr std::size_t kChannels = 3;
    CheckSize(width, height, rgb.size(), kChannels);
    return EncodeOrThrow(Picture{width,
                                 height,
                                 8,
                                 PNG_COLOR_TYPE_RGB,
                                 kChannels * static_cast<std::size_t>(width),
                                 rgb.data(),
                                 false,
                                 {},
                                 0});
}

std::vector<std::uint8_t> EncodeGrey16(int width, int height, std::span<const std::uint16_t> grey,
                                       std::span<const TextChunk> texts,
                                       std::uint32_t pixelsPerMetre, const RowsDone& rowsDone) {
    CheckSize(width, height, grey.size(), 1);
    // PNG stores 16-bit samples most significant byte first; libpng turns
    // them row by row, so that no second picture is made in memory.
    static_assert(std::endian::native == std::endian::little, "samples swapped as little-endian");
    return EncodeOrThrow(Picture{width, height, 16, PNG_COLOR_TYPE_GRAY,
                                 2 * static_cast<std::size_t>(width),
                                 reinterpret_cast<const std::uint8_t*>(grey.data()), true, texts,
                                 pixelsPerMetre, &rowsDone});
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    File file(path, File::Mode::Replace);
    file.Write(bytes.data(), bytes.size());
    file.Close();
}

}  // namespace png
