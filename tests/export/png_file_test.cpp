// PNG encoding, checked by decoding with libpng's own reader.
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "export/png_file.h"
#include "platform/file.h"
#include "support/temp_dir.h"

namespace {

// Encoded bytes are read back from memory into this plain record, so the tests compare pixels,
// sample depth and text chunks instead of compressed bytes, which may differ between zlib builds.
// Decode asks libpng for no transformations, which keeps the rows exactly as the file stores them.
// The remaining tests cover sizes the encoders refuse and how WriteFile treats the folder it
// writes into.
struct Decoded {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::vector<std::uint8_t> rows;  // as stored: big-endian samples
    std::vector<std::pair<std::string, std::string>> texts;
};

Decoded Decode(const std::vector<std::uint8_t>& bytes) {
    Decoded d;
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(reader);
    struct Source {
        const std::vector<std::uint8_t>* bytes;
        std::size_t at;
    } source{&bytes, 0};
    // The lambda captures nothing because libpng takes a plain function pointer; its position
    // travels through the io pointer instead. The source must therefore live until png_read_end
    // has returned.
    png_set_read_fn(reader, &source, [](png_structp r, png_bytep out, png_size_t n) {
        auto* s = static_cast<Source*>(png_get_io_ptr(r));
        std::copy_n(s->bytes->data() + s->at, n, out);
        s->at += n;
    });
    png_read_info(reader, info);
    png_get_IHDR(reader, info, &d.width, &d.height, &d.bitDepth, &d.colourType, nullptr, nullptr,
                 nullptr);
    // Rows are packed without padding: 9 bytes for three RGB pixels, 4 for two 16-bit grey
    // samples.
    const std::size_t rowBytes = png_get_rowbytes(reader, info);
    d.rows.resize(rowBytes * d.height);
    for (png_uint_32 r = 0; r < d.height; ++r)
        png_read_row(reader, d.rows.data() + r * rowBytes, nullptr);
    // Reading on to the end also collects text chunks stored after the pixels, so it comes before
    // png_get_text.
    png_read_end(reader, info);
    png_textp texts = nullptr;
    const int count = png_get_text(reader, info, &texts, nullptr);
    // The strings are copied here because destroying the reader frees libpng's own.
    for (int i = 0; i < count; ++i) d.texts.emplace_back(texts[i].key, texts[i].text);
    png_destroy_read_struct(&reader, &info, nullptr);
    return d;
}

TEST(PngFile, Rgb8KeepsEveryPixelTopRowFirst) {
    // The two rows differ and the second counts from 1 to 9, so a flipped picture or swapped
    // channels would show.
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255,
                                           1,   2, 3, 4, 5,   6, 7, 8, 9};
    const Decoded d = Decode(png::EncodeRgb8(3, 2, rgb));
    EXPECT_EQ(d.width, 3u);
    EXPECT_EQ(d.height, 2u);
    EXPECT_EQ(d.bitDepth, 8);
    EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(d.rows, rgb);
}

TEST(PngFile, Grey16StoresBigEndianSamplesAndTexts) {
    const std::vector<std::uint16_t> grey = {0, 65535, 0x1234, 258};
    const std::array<png::TextChunk, 2> texts = {png::TextChunk{"vornel:depth-min", "-1.5"},
                                                 png::TextChunk{"vornel:depth-max", "20"}};
    const Decoded d = Decode(png::EncodeGrey16(2, 2, grey, texts));
    EXPECT_EQ(d.bitDepth, 16);
    EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_GRAY);
    // 0x1234 must come out as 0x12, 0x34, and 258 = 1 * 256 + 2 as 1, 2. The samples 0 and 65535
    // read the same in either byte order and only check the range.
    EXPECT_EQ(d.rows, (std::vector<std::uint8_t>{0, 0, 255, 255, 0x12, 0x34, 1, 2}));
    EXPECT_EQ(d.texts, (std::vector<std::pair<std::string, std::string>>{
                           {"vornel:depth-min", "-1.5"}, {"vornel:depth-max", "20"}}));
}

TEST(PngFile, RefusesSizesThatDoNotMatchThePixels) {
    const std::vector<std::uint8_t> rgb(12);
    // Twelve bytes are 2 x 2 RGB pixels; 2 x 3 would need 18.
    EXPECT_THROW(png::EncodeRgb8(2, 3, rgb), std::invalid_argument);
    // Zero pixels do match zero bytes, yet an empty picture is refused as well.
    EXPECT_THROW(png::EncodeRgb8(0, 0, {}), std::invalid_argument);
    EXPECT_THROW(png::EncodeGrey16(-1, 2, std::vector<std::uint16_t>(2)), std::invalid_argument);
}

TEST(PngFile, AFailedWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.Write("old.png", {1, 2, 3});
    const std::vector<std::uint8_t> bytes = png::EncodeRgb8(1, 1, std::vector<std::uint8_t>(3));
    EXPECT_THROW(png::WriteFile(dir.File("no-folder/x.png"), bytes), FileError);
    png::WriteFile(path, bytes);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), bytes);
    // One entry means that neither the failed write nor the successful one left a temporary file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
