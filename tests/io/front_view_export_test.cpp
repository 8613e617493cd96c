// Saving the front view as a bitmap, and a whole session through vornel-cli.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "io_session.h"

namespace {

// Checks that exporting writes the front view's current pixels as a 24-bit bitmap with a 54-byte
// header. Most tests open a picture through IoSession, may paint over the view, queue a file name,
// send the save command and compare the bytes on disk with what PixelMismatch expects. The name
// must be queued before the command, because a dialog without an answer counts as cancelled. The
// same bytes also land in a scratch file, testo.bmp, which is written before any name is asked
// for. The final test runs the sequence through the command-line program and compares its files
// with each other.
ColorRef Pattern(int c, int r) { return MakeColorRef(c * 2 + 1, r + 100, (c * r) & 0xFF); }

// Paints every pixel of the picture's frame with Pattern, as if drawn there.
void PaintPattern(CZelkDlg& d) {
    // The picture's size bounds the loop, not the view's, since the view can be larger than the
    // picture and only the picture's part is exported.
    for (int r = 0; r < d.m_nImageHeight; ++r)
        for (int c = 0; c < d.m_nImageWidth; ++c) d.m_frontView.SetPixel(c, r, Pattern(c, r));
}

// The first pixel of an exported file (plain header, bottom row first) that
// differs from what expect gives for its column and row; empty when none.
template <typename Expect>
std::string PixelMismatch(const std::vector<std::uint8_t>& file, int width, int height,
                          Expect expect) {
    // Rows are filled up to a multiple of four bytes, and for three-byte pixels the filler equals
    // width modulo 4: width 13 gives 39 + 1 = 40, width 6 gives 18 + 2 = 20.
    const std::size_t rowBytes = 3 * width + (width & 3);
    // Checking the exact length first keeps every index below inside the file, even when the
    // export is empty or cut short.
    if (file.size() != 54 + height * rowBytes) return "length " + std::to_string(file.size());
    for (int k = 0; k < height; ++k) {
        const std::size_t row = 54 + k * rowBytes;
        for (int c = 0; c < width; ++c) {
            // File row k holds picture row height - 1 - k, so with 12 rows the first stored row is
            // compared with picture row 11.
            const ColorRef want = expect(c, height - 1 - k);
            const std::uint8_t* bgr = &file[row + 3 * c];
            // The file stores blue, green, red, so the bytes are swapped back before comparing.
            if (MakeColorRef(bgr[2], bgr[1], bgr[0]) != want)
                return "pixel " + std::to_string(c) + "," + std::to_string(height - 1 - k);
        }
        // Filler bytes must be zero, so that stray memory contents in an export count as a
        // mismatch.
        for (std::size_t p = 3 * width; p < rowBytes; ++p)
            if (file[row + p] != 0) return "pad byte of row " + std::to_string(k);
    }
    return {};
}

// A Python with Pillow, or empty.
std::string PythonWithPillow() {
    // The fixed path is a second chance for when the python3 found first on the search path lacks
    // Pillow.
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        const std::string probe = std::string(python) + " -c 'import PIL' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) return python;
    }
    return {};
}

// Returns only what the command prints to standard output. A pipe that cannot be opened gives an
// empty string and the exit status is dropped, so callers must judge success from the text.
std::string RunAndRead(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) != 0;)
            text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

}  // namespace

TEST(SaveImageAs, RightAfterLoadingWritesTheLoadedHeaderAndTheViewWithGreyEdges) {
    IoSession s;
    const BmpBuilder bmp = Picture(13, 12);
    const std::vector<std::uint8_t> source = bmp.Bytes();
    s.Open(s.dir.Write("face.bmp", source));
    const std::string out = s.dir.File("out.bmp");
    s.Run(ids::kSaveImageAs, out);
    EXPECT_EQ(s.w.TakeOutput(), "");

    const std::vector<std::uint8_t> file = TempDir::Read(out);
    // This is an ASSERT because the header comparison below reads 54 bytes and would run past the
    // end of a shorter file. The expected size is 54 + 12 x 40 = 534.
    ASSERT_EQ(file.size(), 54u + 12 * (39 + 1));
    EXPECT_TRUE(std::equal(file.begin(), file.begin() + 54, source.begin()));
    const CZelkDlg& d = *s.w.dlg;
    EXPECT_EQ(
        PixelMismatch(file, 13, 12, [&](int c, int r) { return d.m_frontView.GetPixel(c, r); }),
        "");
    // Nothing is drawn in column 0 or row 0 of the front view.
    EXPECT_EQ(PixelMismatch(file, 13, 12,
                            [&](int c, int r) {
                                return c == 0 || r == 0 ? kBackgroundGrey
                                                        : d.m_frontView.GetPixel(c, r);
                            }),
              "");
    // The scratch file in the program folder must equal the export byte for byte.
    EXPECT_EQ(TempDir::Read(s.programDir + "testo.bmp"), file);
    EXPECT_TRUE(s.w.host.LastDialog().save);
    EXPECT_EQ(s.w.host.LastDialog().defaultExtension, "bmp");
}

TEST(SaveImageAs, WritesWhatTheViewShowsWithPadBytes) {
    IoSession s;
    s.Open(s.Bmp("face.bmp", Picture(101, 7)));
    // Painting after loading makes the view differ from the loaded picture, so an export taken
    // from the picture's own data would fail.
    PaintPattern(*s.w.dlg);
    s.Run(ids::kSaveImageAs, s.dir.File("out.bmp"));
    const std::vector<std::uint8_t> file = TempDir::Read(s.dir.File("out.bmp"));
    EXPECT_EQ(file.size(), 54u + 7 * (303 + 1));
    EXPECT_EQ(PixelMismatch(file, 101, 7, Pattern), "");
}

TEST(SaveImageAs, CancelLeavesTheScratchFileWritten) {
    IoSession s;
    s.Open(s.Bmp("face.bmp", Picture(5, 4)));
    PaintPattern(*s.w.dlg);
    // The listing holds only top-level names, so the scratch file appearing inside the program
    // subfolder does not change it.
    const std::vector<std::string> files = FolderEntries(s.dir.Path());
    s.w->SendCommand(ids::kSaveImageAs);  // no answer: cancelled
    EXPECT_EQ(s.w.TakeOutput(), "");
    EXPECT_EQ(FolderEntries(s.dir.Path()), files);
    // Requiring exactly one entry also proves that no temporary file is left behind.
    EXPECT_EQ(FolderEntries(s.programDir), std::vector<std::string>{"testo.bmp"});
    EXPECT_EQ(PixelMismatch(TempDir::Read(s.programDir + "testo.bmp"), 5, 4, Pattern), "");
}

TEST(SaveImageAs, MakesALongerHeaderPlainAndKeepsAPlainOneAsLoaded) {
    {
        SCOPED_TRACE("longer header");
        IoSession s;
        BmpBuilder bmp = Picture(6, 3);
        // Offset 138 is the 14-byte file header plus a 124-byte info header. The export must
        // shrink this to 14 + 40 = 54.
        bmp.pixelOffset = 138;
        bmp.infoSize = 124;
        const std::vector<std::uint8_t> source = bmp.Bytes();
        s.Open(s.dir.Write("long.bmp", source));
        s.Run(ids::kSaveImageAs, s.dir.File("out.bmp"));
        const std::vector<std::uint8_t> file = TempDir::Read(s.dir.File("out.bmp"));
        ASSERT_EQ(file.size(), 54u + 3 * (18 + 2));
        // The size field must describe the new file, 54 + 3 x 20 = 114 bytes, not the longer
        // source.
        EXPECT_EQ(Le32(file, 2), file.size());
        EXPECT_EQ(Le32(file, 10), 54u);
        EXPECT_EQ(Le32(file, 14), 40u);
        // Apart from the size, pixel offset and info size fields checked above, the first 54 bytes
        // are carried over from the source.
        EXPECT_TRUE(std::equal(file.begin(), file.begin() + 2, source.begin()));
        EXPECT_TRUE(std::equal(file.begin() + 6, file.begin() + 10, source.begin() + 6));
        EXPECT_TRUE(std::equal(file.begin() + 18, file.begin() + 54, source.begin() + 18));
    }
    {
        SCOPED_TRACE("plain header with an odd size field");
        IoSession s;
        std::vector<std::uint8_t> source = Picture(6, 3).Bytes();
        // The two low bytes now read 0x3039, or 12345, while the exported file has 114 bytes. A
        // recomputed field would therefore show up in the header comparison.
        source[2] = 0x39;  // the size field is not recomputed
        source[3] = 0x30;
        s.Open(s.dir.Write("plain.bmp", source));
        s.Run(ids::kSaveImageAs, s.dir.File("out.bmp"));
        const std::vector<std::uint8_t> file = TempDir::Read(s.dir.File("out.bmp"));
        ASSERT_EQ(file.size(), 54u + 3 * (18 + 2));
        EXPECT_TRUE(std::equal(file.begin(), file.begin() + 54, source.begin()));
    }
}

TEST(SaveImageAs, UsesTheCacheFolderWhenTheProgramFolderCannotBeWritten) {
    struct Case {
        const char* xdgCache;  // relative to the test folder; nullptr: unset
        const char* scratch;   // where the scratch file lands
    };
    const Case cases[] = {
        {"xdg", "xdg/vornel/testo.bmp"},
        {nullptr, "home/.cache/vornel/testo.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scratch);
        TempDir dir;
        const std::string xdg = c.xdgCache == nullptr ? "" : dir.File(c.xdgCache);
        // Both variables are set before the window exists and restored after it is gone, since
        // locals are destroyed in reverse order. The user's real cache folder stays out of the
        // test.
        ScopedEnv cacheHome("XDG_CACHE_HOME", c.xdgCache == nullptr ? nullptr : xdg.c_str());
        ScopedEnv home("HOME", dir.File("home").c_str());
        // The program folder is deliberately never created, which forces the fallback. The last
        // check of the loop confirms that saving did not create it either.
        TestWindow w(dir.File("not-there/"));
        w.host.QueueAnswer(dir.Write("face.bmp", Picture(4, 4).Bytes()));
        w->SendCommand(ids::kOpenImage);
        w.host.QueueAnswer(dir.File("out.bmp"));
        w->SendCommand(ids::kSaveImageAs);
        EXPECT_EQ(w.TakeOutput(), "");
        EXPECT_EQ(TempDir::Read(dir.File(c.scratch)), TempDir::Read(dir.File("out.bmp")));
        EXPECT_FALSE(std::filesystem::exists(dir.File("not-there")));
    }
}

TEST(SaveImageAs, AFailedScratchWriteKeepsTheOldScratchFileAndAsksForNoName) {
    IoSession s;
    s.Open(s.Bmp("face.bmp", Picture(130, 150)));
    // This is the same path as programDir plus testo.bmp, so the export meets an existing scratch
    // file.
    const std::string scratch = s.dir.Write("program/testo.bmp", {'o', 'l', 'd'});
    {
        // The limit lives only for this block, after the picture and old scratch file are written,
        // so just the export hits it. A full export would need 58854 bytes.
        FileSizeLimit limit(1000);  // far below 54 + 150 x 392 bytes
        s.Run(ids::kSaveImageAs, s.dir.File("out.bmp"));
    }
    // Searching backwards from position 0 can only match at the start, making this a prefix test.
    // The text after the last tab is left open.
    EXPECT_EQ(s.w.TakeOutput().rfind("file-error\t" + scratch + "\t", 0), 0u);
    EXPECT_EQ(TempDir::Read(scratch), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(FolderEntries(s.programDir), std::vector<std::string>{"testo.bmp"});
    // The last dialog recorded is still the one that opened the picture.
    EXPECT_FALSE(s.w.host.LastDialog().save) << "the save dialog was not shown";
    EXPECT_FALSE(std::filesystem::exists(s.dir.File("out.bmp")));
}

TEST(SaveImageAs, AnIndependentReaderSeesTheFrontView) {
    const std::string python = PythonWithPillow();
    if (python.empty()) GTEST_SKIP() << "no Python with Pillow";
    IoSession s;
    s.Open(s.Bmp("face.bmp", Picture(13, 12)));
    PaintPattern(*s.w.dlg);
    s.w->m_frontView.SetPixel(0, 0, kBackgroundGrey);
    const std::string out = s.dir.File("out.bmp");
    s.Run(ids::kSaveImageAs, out);

    // The script prints the size, then one red, green, blue line per pixel, top row first and left
    // to right. The reading loops below must keep that order.
    const std::string listing = RunAndRead(
        python +
        " -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('RGB'); "
        "print(*im.size); [print(*im.getpixel((x, y))) for y in range(im.size[1]) "
        "for x in range(im.size[0])]\" '" +
        out + "'");
    std::istringstream in(listing);
    // Zeros make an empty listing, such as from a failed script, stop at the size assertions.
    int width = 0, height = 0;
    in >> width >> height;
    ASSERT_EQ(width, 13);
    ASSERT_EQ(height, 12);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Reset for each pixel, so a listing that ends early cannot pass on the previous
            // pixel's values.
            int red = -1, green = -1, blue = -1;
            in >> red >> green >> blue;
            ASSERT_EQ(MakeColorRef(red, green, blue), s.w->m_frontView.GetPixel(x, y))
                << x << "," << y;
        }
}

TEST(WholeSession, ExportedFileMatchesTheDumpedFrontViewAndTheModelReopens) {
    TempDir dir;
    const std::string sample = std::string(VORNEL_SOURCE_DIR) + "/samples/face-101x117.bmp";
    // The session is built as text and converted to bytes for Write. As in Run, each answer line
    // precedes the command whose dialog uses it.
    const std::string script = dir.Write("session.txt", [&] {
        const std::string text = "answer " + sample +
                                 "\n"
                                 "command 32772\n"
                                 "command 1038\n"
                                 "click 160 40\nclick 220 40\nclick 190 90\n"
                                 "answer " +
                                 dir.File("face1.vmz") +
                                 "\n"
                                 "command 32777\n"
                                 "command 1022\ncommand 1045\n"
                                 "answer " +
                                 dir.File("turned.bmp") +
                                 "\n"
                                 "command 32773\n"
                                 "dump front " +
                                 dir.File("front.ppm") +
                                 "\n"
                                 "answer " +
                                 dir.File("face1.vmz") +
                                 "\n"
                                 "command 32778\n"
                                 "state\n";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }());
    const std::string printed = RunAndRead(std::string(VORNEL_CLI) + " play '" + script +
                                           "' --program-dir '" + dir.File("program") + "'");
    EXPECT_EQ(printed.find("file-error"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("message"), std::string::npos) << printed;
    EXPECT_NE(printed.find("\"title\":\"face1.bmp - Vornel\""), std::string::npos) << printed;

    // The dump is a P6 picture of 131 x 151 pixels.
    const std::vector<std::uint8_t> ppm = TempDir::Read(dir.File("front.ppm"));
    const std::string head = "P6\n131 151\n255\n";
    ASSERT_GT(ppm.size(), head.size());
    ASSERT_EQ(std::string(ppm.begin(), ppm.begin() + head.size()), head);
    // A dumped row spans the view's 131 pixels, not the picture's 101, so column 2 of row 1 starts
    // 3 x 133 = 399 bytes after the head. Rows run from the top and bytes are red, green, blue.
    auto dumped = [&](int c, int r) {
        const std::uint8_t* p = &ppm[head.size() + 3 * (r * 131 + c)];
        return MakeColorRef(p[0], p[1], p[2]);
    };
    // The script dumps the view right after exporting, with no command between, so both files show
    // the same state.
    EXPECT_EQ(PixelMismatch(TempDir::Read(dir.File("turned.bmp")), 101, 117, dumped), "");
    // The bitmap beside the model must be an exact copy of the sample, despite the commands run
    // before it was saved.
    EXPECT_EQ(TempDir::Read(dir.File("face1.bmp")), TempDir::Read(sample));
    // Each pixel takes one record of three 4-byte floats, so the model has 141804 bytes and no
    // header.
    EXPECT_EQ(std::filesystem::file_size(dir.File("face1.vmz")), 12u * 101 * 117);
}
