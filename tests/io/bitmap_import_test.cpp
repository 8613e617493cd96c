// Opening and swapping bitmaps, the grid buttons and the photo view.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>

#include "io_session.h"

namespace {

// A second picture of the same size with other colours.
BmpBuilder OtherPicture(int width, int height) {
    BmpBuilder bmp = Picture(width, height);
    // No value wraps for pictures up to 130 x 150: the first byte stays at 71 or above, the second
    // reaches 239 at most, and the third fits in eight bits.
    bmp.color = [](int c, int r) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(200 - c),
                                         static_cast<std::uint8_t>(90 + r),
                                         static_cast<std::uint8_t>(c ^ r)};
    };
    return bmp;
}

// The bytes with the 32-bit field at offset at set to value.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes, std::size_t at,
                                  std::uint32_t value) {
    // Lowest byte first, as a bitmap header stores its numbers: 60000 is 0xEA60 and becomes 60 EA
    // 00 00 in hex. All four bytes must already exist in the vector.
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

// The first 59 bytes of a file as a header holds them, missing ones 0.
std::vector<std::uint8_t> First59(std::vector<std::uint8_t> bytes) {
    // A 1 x 1 picture makes a file of only 54 + 4 = 58 bytes, so its last header byte is a
    // filled-in 0. Longer files are cut.
    bytes.resize(59, 0);
    return bytes;
}

// For lengths below the file's own; a larger one would append zeros instead of cutting.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// The first photo view pixel that is not the untouched picture, or empty.
std::string PhotoMismatch(const CZelkDlg& d, const BmpBuilder& bmp) {
    // View and picture both count rows from the top, so the same column and row are compared. The
    // search stops at the first difference and names it, which makes a failed comparison with the
    // empty string say where to look. A picture without pixels gives the empty string.
    for (int r = 0; r < bmp.height; ++r)
        for (int c = 0; c < bmp.width; ++c) {
            const std::vector<std::uint8_t> rgb = bmp.color(c, r);
            if (d.m_photoView.GetPixel(c, r) != MakeColorRef(rgb[0], rgb[1], rgb[2]))
                return "photo pixel " + std::to_string(c) + "," + std::to_string(r);
        }
    return {};
}

}  // namespace

TEST(OpenImage, LoadsEveryPixelByTheIndexRuleWithGridLines) {
    // The pad fills a row of 3 x width bytes up to a multiple of 4: 101 pixels take 303 bytes and
    // need 1 more, while 100 pixels take 300 and need none.
    struct Size {
        int width, height, pad;
    };
    // Pad bytes 0..3 (widths 100..103), the smallest pictures and the largest.
    const Size sizes[] = {{1, 1, 1},    {7, 5, 3},    {100, 3, 0},  {101, 21, 1},
                          {102, 12, 2}, {103, 11, 3}, {130, 150, 2}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        IoSession s;
        BmpBuilder bmp = Picture(size.width, size.height);
        bmp.padByte = 0xEE;  // must never reach a colour
        const std::vector<std::uint8_t> bytes = bmp.Bytes();
        const std::string path = s.dir.Write("face.bmp", bytes);
        s.Open(path);

        const CZelkDlg& d = *s.w.dlg;
        EXPECT_EQ(s.w.TakeOutput(), "");
        EXPECT_EQ(d.m_nRowPad, size.pad);
        EXPECT_EQ(d.m_nImageWidth, size.width);
        EXPECT_EQ(d.m_nImageHeight, size.height);
        // The model is expected with grid lines, while the photo view on the next line must show
        // the bare picture.
        EXPECT_EQ(ModelMismatch(d, bmp, kLoadGridEnd, true), "");
        EXPECT_EQ(PhotoMismatch(d, bmp), "");
        EXPECT_EQ(std::vector<std::uint8_t>(d.m_bmpHeader, d.m_bmpHeader + 59), First59(bytes));
        EXPECT_EQ(d.m_strSourcePath, path);
        EXPECT_EQ(d.m_strImageName, "face.bmp");
        EXPECT_EQ(s.w.host.WindowTitle(), "face.bmp - Vornel");
        EXPECT_EQ(s.w.host.Fields().width, size.width);
        EXPECT_EQ(s.w.host.Fields().height, size.height);
        EXPECT_EQ(d.m_bImageLoaded, 1);
        EXPECT_EQ(d.m_bGridOff, 0);
    }
}

TEST(OpenImage, PointZeroIsTheBottomLeftPixelAndColoursReadAsColorRef) {
    IoSession s;
    BmpBuilder bmp = Picture(130, 150);
    s.Open(s.Bmp("face.bmp", bmp));
    const CZelkDlg& d = *s.w.dlg;
    // Stops the test here if the count is wrong, since the last index used below is 19499.
    ASSERT_EQ(d.m_nPointCount, 19500);
    EXPECT_EQ(d.m_points[0].y, 0.0f);
    // Points run along each row from the left, and the rows run from the bottom up, while z counts
    // from the top. Point 0 is therefore at z = 149, and point 19499 = 149 x 130 + 129 is the top
    // right pixel at z = 0.
    EXPECT_EQ(d.m_points[0].z, 149.0f);
    EXPECT_EQ(d.m_points[19499].y, 129.0f);
    EXPECT_EQ(d.m_points[19499].z, 0.0f);
    // Column 1 of the bottom row carries no grid line; its bytes, read as a
    // little-endian number, are the COLORREF of the file's blue, green, red.
    const std::vector<std::uint8_t> bytes = bmp.Bytes();
    // The file stores its bottom row first, so the pixels after the 54 header bytes belong to it.
    // Three more bytes skip column 0.
    const std::uint8_t* filePixel = bytes.data() + 54 + 3;
    const std::uint32_t colorRef =
        d.m_colors[1][0] | d.m_colors[1][1] << 8 | d.m_colors[1][2] << 16;
    EXPECT_EQ(colorRef, MakeColorRef(filePixel[2], filePixel[1], filePixel[0]));
    // Grid rows k = 10 ... 140 (14 lines, none on the top row), no column 110 or 120.
    int gridRows = 0;
    for (int k = 0; k < 150; ++k) {
        // Column 1 is looked at in each row because no vertical grid line runs there, so a black
        // pixel marks a horizontal line.
        const std::uint8_t* row = d.m_colors[k * 130 + 1];
        gridRows += (row[0] | row[1] | row[2]) == 0 ? 1 : 0;
    }
    EXPECT_EQ(gridRows, 14);
}

TEST(OpenImage, MenuAfterLoadEnablesSaveExportAndSwapOnly) {
    IoSession s;
    s.Open(s.Bmp("face.bmp", Picture(7, 5)));
    EXPECT_TRUE(s.w->IsMenuItemEnabled(ids::kSaveModelAs));
    EXPECT_TRUE(s.w->IsMenuItemEnabled(ids::kSaveImageAs));
    EXPECT_TRUE(s.w->IsMenuItemEnabled(ids::kSwapImage));
    // No model file has been named yet, so there is nothing for the plain save to write to.
    EXPECT_FALSE(s.w->IsMenuItemEnabled(ids::kSaveModel));
    // The window logic and the host each keep a menu state, and the two must agree.
    EXPECT_TRUE(s.w.host.MenuItemEnabled(ids::kSwapImage));
    EXPECT_FALSE(s.w.host.MenuItemEnabled(ids::kSaveModel));
    // The last dialog is still the one that opened the bitmap, so these values describe opening
    // and not saving.
    EXPECT_EQ(s.w.host.LastDialog().defaultExtension, "bmp");
    EXPECT_EQ(s.w.host.LastDialog().filterPattern, "*.bmp");
    EXPECT_FALSE(s.w.host.LastDialog().save);
}

TEST(OpenImage, AnEmptyPicturePassesAndGivesNoPoints) {
    // One side is zero in each round. The picture counts as loaded although it has no points, so
    // code that runs after a load cannot rely on there being at least one.
    for (const auto& [width, height] : {std::pair{0, 5}, std::pair{6, 0}}) {
        IoSession s;
        s.Open(s.Bmp("empty.bmp", Picture(width, height)));
        EXPECT_EQ(s.w.TakeOutput(), "");
        EXPECT_EQ(s.w->m_nPointCount, 0);
        EXPECT_EQ(s.w->m_bImageLoaded, 1);
    }
}

TEST(OpenImage, ReadsPixelsFromTheOffsetTheHeaderGives) {
    IoSession s;
    BmpBuilder bmp = Picture(13, 12);
    // The pixels start after a 14-byte file header and an info header of 124 bytes, which makes
    // 138.
    bmp.pixelOffset = 138;
    bmp.infoSize = 124;
    std::vector<std::uint8_t> bytes = bmp.Bytes();
    // With this filling, a reader that assumed pixels at byte 54 would load wrong colours and fail
    // the comparisons below.
    std::fill(bytes.begin() + 54, bytes.begin() + 138, 0x5A);  // header, not pixels
    s.Open(s.dir.Write("long.bmp", bytes));
    EXPECT_EQ(s.w.TakeOutput(), "");
    EXPECT_EQ(ModelMismatch(*s.w.dlg, bmp, kLoadGridEnd, true), "");
    EXPECT_EQ(PhotoMismatch(*s.w.dlg, bmp), "");
    // The first 59 bytes are kept as they stand in the file, including the five filler bytes from
    // 54 to 58.
    EXPECT_TRUE(std::equal(s.w->m_bmpHeader, s.w->m_bmpHeader + 59, bytes.begin()));
}

// Cases with two faults pin down the order: a file both 8-bit and too wide gives the size message,
// and a truncated 8-bit file gives the depth message. A negative height and a width with all bits
// set also count as too large. An empty file reads as zero in each field, so it passes the size
// check and stops at the depth.
TEST(OpenImage, RefusesInTheOrderSizeDepthCompletenessAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<std::vector<std::uint8_t>()> bytes;
        const char* printed;
    };
    // Wraps a change to a plain 13 x 12 picture into a function that builds the file when called,
    // so each row of the table states only what is different about it.
    auto with = [](std::function<void(BmpBuilder&)> change) {
        return [change] {
            BmpBuilder bmp = Picture(13, 12);
            change(bmp);
            return bmp.Bytes();
        };
    };
    // Named because two rows use it, once whole and once cut to 70 bytes.
    auto with8Bit = with([](BmpBuilder& b) { b.bitsPerPixel = 8; });
    // The intact file has rows of 39 + 1 = 40 bytes, 480 for 12 rows and 534 with the header. A
    // pixel offset of 55 would need 535, so even one byte too far is refused.
    const Case cases[] = {
        {"131 wide", with([](BmpBuilder& b) { b.width = 131; }), kTooLarge},
        {"151 high", with([](BmpBuilder& b) { b.height = 151; }), kTooLarge},
        {"top-down", with([](BmpBuilder& b) { b.height = -12; }), kTooLarge},
        {"width 0xFFFFFFFF", [] { return Patched(Picture(13, 12).Bytes(), 18, 0xFFFFFFFFu); },
         kTooLarge},
        {"8-bit", with8Bit, kNot24Bit},
        {"16-bit", with([](BmpBuilder& b) { b.bitsPerPixel = 16; }), kNot24Bit},
        {"32-bit", with([](BmpBuilder& b) { b.bitsPerPixel = 32; }), kNot24Bit},
        {"8-bit and too wide", with([](BmpBuilder& b) {
             b.bitsPerPixel = 8;
             b.width = 140;
         }),
         kTooLarge},
        {"pixel offset below 54", with([](BmpBuilder& b) { b.pixelOffset = 50; }), kBroken},
        {"pixel offset past the end", [] { return Patched(Picture(13, 12).Bytes(), 10, 60000); },
         kBroken},
        {"pixel offset one too far", [] { return Patched(Picture(13, 12).Bytes(), 10, 55); },
         kBroken},
        {"last byte missing", [] { return Cut(Picture(13, 12).Bytes(), 54 + 12 * 40 - 1); },
         kBroken},
        {"only the header", [] { return Cut(Picture(13, 12).Bytes(), 54); }, kBroken},
        {"cut inside the header", [] { return Cut(Picture(13, 12).Bytes(), 40); }, kBroken},
        // Bytes 28 and 29 missing count as depth 0.
        {"cut before the depth", [] { return Cut(Picture(13, 12).Bytes(), 28); }, kNot24Bit},
        {"truncated and too wide", [] { return Cut(Picture(131, 12).Bytes(), 100); }, kTooLarge},
        {"truncated 8-bit", [with8Bit] { return Cut(with8Bit(), 70); }, kNot24Bit},
        {"empty file", [] { return std::vector<std::uint8_t>{}; }, kNot24Bit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IoSession s;
        s.Open(s.Bmp("before.bmp", Picture(7, 5)));
        // A depth and an angle that a fresh load would not have, so a refused open that reset the
        // model or the view would show in the snapshot.
        s.w->m_points[3].x = 2.5f;
        s.w->m_nAngleH = 15;
        const WindowSnapshot before(s);
        // Drops earlier output, so the next check sees the refusal message alone.
        s.w.TakeOutput();

        s.Open(s.dir.Write("bad.bmp", c.bytes()));
        EXPECT_EQ(s.w.TakeOutput(), c.printed);
        EXPECT_EQ(WindowSnapshot(s), before);
    }
}

TEST(OpenImage, AFolderOrAnUnreadableFileIsAFileErrorAndChangesNothing) {
    IoSession s;
    s.Open(s.Bmp("before.bmp", Picture(7, 5)));
    const WindowSnapshot before(s);
    s.w.TakeOutput();
    // The name ends like a bitmap's, so the refusal comes from its being a folder and not from its
    // extension.
    const std::string folder = IoSession::MakeFolder(s.dir.File("folder.bmp"));
    s.Open(folder);
    // Searching from position 0 for a match at 0 tests the start of the message only. The text
    // after the second tab is left open.
    EXPECT_EQ(s.w.TakeOutput().rfind("file-error\t" + folder + "\t", 0), 0u);
    EXPECT_EQ(WindowSnapshot(s), before);
    // The administrator reads every file, so only others can see this refusal.
    if (geteuid() != 0) {
        const std::string locked = s.Bmp("locked.bmp", Picture(7, 5));
        // Takes away the owner's read permission too, so the file exists but cannot be opened.
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        s.Open(locked);
        EXPECT_EQ(s.w.TakeOutput().rfind("file-error\t" + locked + "\t", 0), 0u);
        EXPECT_EQ(WindowSnapshot(s), before);
    }
}

TEST(OpenImage, CancelOrAMissingFileChangesNothing) {
    IoSession s;
    s.Open(s.Bmp("before.bmp", Picture(7, 5)));
    const WindowSnapshot before(s);
    // Without a queued answer the dialog counts as cancelled, and a cancel prints nothing, unlike
    // the missing file below.
    s.w->SendCommand(ids::kOpenImage);  // no answer: cancelled
    EXPECT_EQ(s.w.TakeOutput(), "");
    EXPECT_EQ(WindowSnapshot(s), before);
    const std::string missing = s.dir.File("missing.bmp");
    s.Open(missing);
    EXPECT_EQ(s.w.TakeOutput().rfind("file-error\t" + missing + "\t", 0), 0u);
    EXPECT_EQ(WindowSnapshot(s), before);
}

TEST(SwapImage, TakesTheNewColoursWithGridLinesAndKeepsTheRelief) {
    IoSession s;
    const BmpBuilder first = Picture(23, 21);
    s.Open(s.Bmp("first.bmp", first));
    // The grid is taken off before the swap, so the test can tell the colours, which come with
    // lines, from the grid state, which stays off.
    s.w->SendCommand(ids::kRemoveGrid);
    // Depths from 0 to 9 in steps of 1.5, so a swap that flattened or reordered the relief would
    // be noticed.
    for (int i = 0; i < 23 * 21; ++i) s.w->m_points[i].x = static_cast<float>(i % 7) * 1.5f;
    const std::vector<FacePoint> shaped(s.w->m_points, s.w->m_points + 23 * 21);

    BmpBuilder second = OtherPicture(23, 21);
    second.pixelOffset = 122;  // a header of another length than the first
    second.infoSize = 108;
    const std::vector<std::uint8_t> secondBytes = second.Bytes();
    const std::string path = s.dir.Write("second.bmp", secondBytes);
    s.Run(ids::kSwapImage, path);

    const CZelkDlg& d = *s.w.dlg;
    EXPECT_EQ(s.w.TakeOutput(), "");
    EXPECT_EQ(ModelMismatch(d, second, kLoadGridEnd, false), "")
        << "lines although the grid is off";
    // Compared byte for byte, which covers the positions of the points as well as their depths.
    EXPECT_EQ(std::memcmp(d.m_points, shaped.data(), shaped.size() * sizeof(FacePoint)), 0);
    EXPECT_EQ(PhotoMismatch(d, second), "");
    EXPECT_EQ(d.m_strSourcePath, path);
    EXPECT_EQ(d.m_strImageName, "second.bmp");
    EXPECT_EQ(s.w.host.WindowTitle(), "second.bmp - Vornel");
    EXPECT_TRUE(std::equal(d.m_bmpHeader, d.m_bmpHeader + 59, secondBytes.begin()));
    EXPECT_EQ(d.m_bGridOff, 1);
    EXPECT_FALSE(s.w->IsButtonEnabled(ids::kRemoveGrid));
    // A swap names no model file, so the plain save stays disabled.
    EXPECT_FALSE(s.w->IsMenuItemEnabled(ids::kSaveModel));
}

// A swap needs exactly the size of the open picture, not just one within the limits: 13 x 13 could
// be opened, but it cannot replace 13 x 12. A new size would not match the points of the relief
// that is kept.
TEST(SwapImage, RefusesAnotherSizeThenTheDepthThenAnIncompleteFile) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* printed;
    };
    BmpBuilder narrower = OtherPicture(12, 12);
    narrower.bitsPerPixel = 8;  // the size message comes first
    BmpBuilder eightBit = OtherPicture(13, 12);
    eightBit.bitsPerPixel = 8;
    const Case cases[] = {
        {"narrower", narrower.Bytes(), kOtherSize},
        {"taller", OtherPicture(13, 13).Bytes(), kOtherSize},
        {"8-bit", eightBit.Bytes(), kNot24Bit},
        {"truncated", Cut(OtherPicture(13, 12).Bytes(), 300), kBroken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IoSession s;
        s.Open(s.Bmp("first.bmp", Picture(13, 12)));
        const WindowSnapshot before(s);
        s.Run(ids::kSwapImage, s.dir.Write("second.bmp", c.bytes));
        EXPECT_EQ(s.w.TakeOutput(), c.printed);
        EXPECT_EQ(WindowSnapshot(s), before);
    }
}

TEST(GridButtons, RemoveAndAttachRereadTheColoursAndSwitchTheButtons) {
    IoSession s;
    const BmpBuilder bmp = Picture(130, 31);
    // At 130 columns the picture includes columns 110 and 120, which get no line on loading.
    // Attaching is checked against its own limit, kAttachGridEnd, and not the one for loading.
    s.Open(s.Bmp("face.bmp", bmp));
    // A relief other than flat shows whether reading the colours again disturbs the depths; the
    // loop near the end looks for 3 at each point.
    for (int i = 0; i < 130 * 31; ++i) s.w->m_points[i].x = 3.0f;

    s.w->SendCommand(ids::kRemoveGrid);
    EXPECT_EQ(ModelMismatch(*s.w.dlg, bmp, kNoGrid, false), "");
    EXPECT_FALSE(s.w->IsButtonEnabled(ids::kRemoveGrid));
    EXPECT_TRUE(s.w->IsButtonEnabled(ids::kAttachGrid));
    // The host's button has to follow the window logic's own state.
    EXPECT_FALSE(s.w.host.ButtonEnabled(ids::kRemoveGrid));
    EXPECT_EQ(s.w->m_bGridOff, 1);

    s.w->SendCommand(ids::kRemoveGrid);  // disabled: nothing happens
    EXPECT_EQ(s.w->m_bGridOff, 1);

    s.w->SendCommand(ids::kAttachGrid);
    EXPECT_EQ(ModelMismatch(*s.w.dlg, bmp, kAttachGridEnd, false), "");
    EXPECT_TRUE(s.w->IsButtonEnabled(ids::kRemoveGrid));
    EXPECT_FALSE(s.w->IsButtonEnabled(ids::kAttachGrid));
    EXPECT_EQ(s.w->m_bGridOff, 0);

    EXPECT_EQ(s.w->m_nPointCount, 130 * 31);
    for (int i = 0; i < 130 * 31; ++i) ASSERT_EQ(s.w->m_points[i].x, 3.0f) << i;
    EXPECT_EQ(PhotoMismatch(*s.w.dlg, bmp), "") << "the photo view never shows lines";
    // Zero means that each wait cursor begun by the commands was also ended.
    EXPECT_EQ(s.w.host.WaitCursorDepth(), 0);
    EXPECT_EQ(s.w.TakeOutput(), "");
}

TEST(GridButtons, ReadTheOffsetOfTheFileAsItIsNow) {
    IoSession s;
    const BmpBuilder plain = Picture(21, 12);
    const std::string path = s.Bmp("face.bmp", plain);
    s.Open(path);
    BmpBuilder longer = OtherPicture(21, 12);
    // The first file had its pixels at byte 54. Using the offset remembered from opening would
    // read header bytes of the new file as colours.
    longer.pixelOffset = 138;
    s.Bmp("face.bmp", longer);  // replaced on disk behind the window's back
    s.w->SendCommand(ids::kAttachGrid);
    EXPECT_EQ(ModelMismatch(*s.w.dlg, longer, kAttachGridEnd, false), "");
    // Drawn by a direct call, to show that the photo view also follows the file as it is now.
    s.w->DrawPhotoView();
    EXPECT_EQ(PhotoMismatch(*s.w.dlg, longer), "");
}

TEST(GridButtons, BeforeAnyLoadReportTheEmptyPathAfterSwitchingTheButtons) {
    IoSession s;
    s.w->SendCommand(ids::kRemoveGrid);
    // The two tabs stand side by side because the path between them is empty.
    EXPECT_EQ(s.w.TakeOutput().rfind("file-error\t\t", 0), 0u);
    EXPECT_FALSE(s.w->IsButtonEnabled(ids::kRemoveGrid));
    EXPECT_TRUE(s.w->IsButtonEnabled(ids::kAttachGrid));
    // The buttons switch before the file is read and stay switched after the error, while the grid
    // flag keeps its old value because no colours were read.
    EXPECT_EQ(s.w->m_bGridOff, 0);
    EXPECT_EQ(s.w.host.WaitCursorDepth(), 0) << "the wait cursor ends with the error";
}

TEST(PhotoView, DrawsTheUntouchedPictureOverWhatIsThere) {
    IoSession s;
    const BmpBuilder bmp = Picture(11, 13);
    s.Open(s.Bmp("face.bmp", bmp));
    s.w->m_photoView.SetPixel(20, 20, kWhite);  // outside the picture: kept
    s.w->m_photoView.SetPixel(3, 3, kWhite);    // inside: drawn over
    s.w->DrawPhotoView();
    // Also shows that the white pixel at 3, 3 is gone, since the comparison covers the whole
    // picture.
    EXPECT_EQ(PhotoMismatch(*s.w.dlg, bmp), "");
    EXPECT_EQ(s.w->m_photoView.GetPixel(20, 20), kWhite);
    // Column 11 is the first one to the right of the 11-pixel-wide picture, so drawing must stop
    // just before it.
    EXPECT_EQ(s.w->m_photoView.GetPixel(11, 0), kBackgroundGrey);
}
