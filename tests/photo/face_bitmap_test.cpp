// The face bitmap file: what "画像を開く(&O)" reads, written atomically.
#include <gtest/gtest.h>

#include <filesystem>

#include "io/bitmap_acceptance.h"
#include "photo/face_bitmap.h"
#include "platform/file.h"
#include "support/temp_dir.h"
#include "support/test_window.h"
#include "ui/control_ids.h"

namespace {

std::uint32_t Field32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Red rises along columns, green down the rows, blue fixed.
RgbImage Ramp(int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 200;
        }
    return image;
}

}  // namespace

TEST(FaceBitmap, PlainHeaderAndBottomUpRowsPaddedToWholeWords) {
    const struct {
        int width;
        std::size_t rowBytes;  // 3 x width rounded up to a multiple of 4
    } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {130, 392}};
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = EncodeFaceBitmap(Ramp(c.width, 2));
        ASSERT_EQ(bytes.size(), 54 + 2 * c.rowBytes) << c.width;
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(Field32(bytes, 2), bytes.size());
        EXPECT_EQ(Field32(bytes, 10), 54u);  // pixels right after the header
        EXPECT_EQ(Field32(bytes, 14), 40u);  // info header size
        EXPECT_EQ(Field32(bytes, 18), static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(Field32(bytes, 22), 2u);  // positive height: bottom row first
        EXPECT_EQ(bytes[26], 1);            // planes
        EXPECT_EQ(bytes[28], 24);           // bits per pixel
        EXPECT_EQ(Field32(bytes, 30), 0u);  // no compression
        EXPECT_EQ(Field32(bytes, 34), 2 * c.rowBytes);
        // The first stored row is the bottom one (green 1), blue first.
        EXPECT_EQ(bytes[54], 200);
        EXPECT_EQ(bytes[55], 1);
        EXPECT_EQ(bytes[56], 0);
        EXPECT_EQ(bytes[54 + c.rowBytes + 1], 0);  // then the top row
        for (std::size_t pad = 3 * c.width; pad < c.rowBytes; ++pad)
            EXPECT_EQ(bytes[54 + pad], 0) << c.width;
    }
}

TEST(FaceBitmap, TheWrittenFileOpensInTheMainWindowWithItsColours) {
    TempDir dir;
    const std::string path = dir.File("face.bmp");
    WriteFaceBitmap(path, Ramp(130, 150));

    TestWindow w;
    w.host.QueueAnswer(path);
    w->SendCommand(ids::kOpenImage);
    EXPECT_EQ(w.TakeOutput(), "");
    EXPECT_EQ(w->m_nImageWidth, 130);
    EXPECT_EQ(w->m_nImageHeight, 150);
    // Column 3, row 5 from the top (no grid line there): points are stored
    // bottom row first.
    const std::uint8_t* colour = w->m_colors[(150 - 1 - 5) * 130 + 3];
    EXPECT_EQ(colour[0], 3);
    EXPECT_EQ(colour[1], 5);
    EXPECT_EQ(colour[2], 200);
}

TEST(FaceBitmap, AFailedWriteLeavesNothing) {
    TempDir dir;
    const std::string path = dir.File("missing-folder/face.bmp");
    EXPECT_THROW(WriteFaceBitmap(path, Ramp(3, 3)), FileError);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}
