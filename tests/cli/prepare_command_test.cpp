// vornel-cli prepare: photograph in, face bitmap out, and the bitmap opens in
// a play session as "画像を開く(&O)" opens it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/prepare_command.h"
#include "io/bitmap_header.h"
#include "support/photo_files.h"
#include "support/temp_dir.h"

namespace pf = photo_files;

namespace {

// The two streams are kept apart because the tests check which text goes to which.
struct PrepareRun {
    int status;
    std::string out;
    std::string err;
};

// The command function is called in this process with string streams, so no shell quoting is
// involved. The arguments start after the word "prepare".
PrepareRun Prepare(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunPrepareCommand(args, out, err);
    return PrepareRun{status, out.str(), err.str()};
}

// QByteArray holds plain char; the conversion to unsigned bytes keeps each bit pattern. The result
// is the full path of the file written.
std::string Write(const TempDir& dir, const std::string& name, const QByteArray& bytes) {
    return dir.Write(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The bytes are the whole file, header included, and a width of 0 means that no header was read.
// At does no range check, so x and y must lie inside the bitmap.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
    // Red, green, blue of column x, row y from the top.
    std::array<int, 3> At(int x, int y) const {
        // Rows are padded to a multiple of 4 bytes. A width of 130 takes 390 bytes of pixels and
        // 392 in the file; a width of 65 takes 195 and 196.
        const std::size_t row = (3 * width + 3) / 4 * 4;
        // Pixels start after the 54 header bytes and the bottom row is stored first, so y is
        // turned round. In a 130 x 150 bitmap the top left pixel lies at 54 + 149 * 392 = 58462.
        const std::size_t at = 54 + (height - 1 - y) * row + 3 * x;
        // The file stores blue, green, red, and the result is given as red, green, blue.
        return {bytes[at + 2], bytes[at + 1], bytes[at]};
    }
};

Bitmap ReadBitmap(const std::string& path) {
    Bitmap bitmap;
    bitmap.bytes = TempDir::Read(path);
    // Width and height lie at bytes 18 and 22, so a file without a full header keeps its zero size
    // here instead of being read past its end.
    if (bitmap.bytes.size() < 54) return bitmap;
    bitmap.width = static_cast<int>(bitmap::Read32(bitmap.bytes.data(), 18));
    bitmap.height = static_cast<int>(bitmap::Read32(bitmap.bytes.data(), 22));
    return bitmap;
}

// 400 x 300: black bands left of column 70 and from column 330 on, white
// between (the default 13 : 15 crop exactly), a red 2 x 2 square in its top
// left and a blue one in its bottom right corner.
QByteArray Framed() {
    return pf::Encoded(pf::Painted(400, 300,
                                   [](int x, int y) {
                                       // The bands are tested first, so the x < 72 below can only
                                       // mean columns 70 and 71, and x >= 328 only columns 328 and
                                       // 329.
                                       if (x < 70 || x >= 330) return qRgb(0, 0, 0);
                                       if (x < 72 && y < 2) return qRgb(255, 0, 0);
                                       if (x >= 328 && y >= 298) return qRgb(0, 0, 255);
                                       return qRgb(255, 255, 255);
                                   }),
                       "PNG");
}

using Colour = std::array<int, 3>;
constexpr Colour kRed{255, 0, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};

}  // namespace

// The frame is 260 of the 400 columns and all 300 rows, and 260 : 300 is 13 : 15. Halved, it fills
// the largest bitmap, 130 x 150. Finding no face is not a failure: the note goes to the error
// stream and the status stays 0.
TEST(PrepareCommand, WithoutAFaceTheDefaultCropIsTheCentred13To15FrameAtTheLargestSize) {
    TempDir dir;
    const std::string photo = Write(dir, "photo.png", Framed());
    const PrepareRun run = Prepare({photo, dir.File("face.bmp")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "130x150\n");
    EXPECT_EQ(run.err, "vornel-cli: no face found; the centred frame is used\n");
    const Bitmap face = ReadBitmap(dir.File("face.bmp"));
    ASSERT_EQ(face.width, 130);
    ASSERT_EQ(face.height, 150);
    // Each bitmap pixel is 2 x 2 photograph pixels: the corners are the
    // squares, and no black from the bands reaches the edges.
    EXPECT_EQ(face.At(0, 0), kRed);
    EXPECT_EQ(face.At(129, 149), kBlue);
    // Rows 0 and 149 are left out because the coloured squares lie in them. A frame one column too
    // far to either side would mix black into column 0 or 129 and fail here.
    for (int y = 1; y < 149; ++y) {
        EXPECT_EQ(face.At(0, y), kWhite) << y;
        EXPECT_EQ(face.At(129, y), kWhite) << y;
    }
}

TEST(PrepareCommand, CropAndSizeChooseThePartAndTheBitmapsSize) {
    TempDir dir;
    const std::string photo = Write(dir, "photo.png", Framed());
    // Each case lists only a few pixels, picked on both sides of an edge in the photograph, where
    // a wrong offset or scale shows first. In the last case a pixel covers 40 x 2 photograph
    // pixels: column 0 covers 0 to 39, column 5 covers 200 to 239 and column 9 covers 360 to 399.
    const struct {
        std::vector<std::string> options;
        const char* printed;
        std::vector<std::pair<std::array<int, 2>, Colour>> pixels;
    } cases[] = {
        // 4 x 4 pixels each: the red square is 4 of the first 16, so
        // green and blue are 255 x 12 / 16 = 191.
        {{"--size", "65x75"}, "65x75\n", {{{0, 0}, {255, 191, 191}}, {{1, 0}, kWhite}}},
        // A crop smaller than 130 x 150 keeps its size: 1 : 1.
        {{"--crop", "60,0,20,30"},
         "20x30\n",
         {{{9, 5}, kBlack}, {{10, 0}, kRed}, {{12, 5}, kWhite}}},
        // Enlarged when a size asks for it: the 2 x 2 square becomes 20 x 20.
        {{"--crop=70,0,13,15", "--size=130x150"},
         "130x150\n",
         {{{19, 19}, kRed}, {{20, 19}, kWhite}, {{19, 20}, kWhite}}},
        // Both proportions free.
        {{"--size", "10x150", "--crop", "0,0,400,300"},
         "10x150\n",
         {{{0, 75}, kBlack}, {{5, 75}, kWhite}, {{9, 75}, kBlack}}},
    };
    for (const auto& c : cases) {
        // The two file names come first and the options after them. All cases write to the same
        // face.bmp, so prepare also has to replace a bitmap that is already there.
        std::vector<std::string> args{photo, dir.File("face.bmp")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const PrepareRun run = Prepare(args);
        // The bitmap of the case before is still on disk, so a failed run must end the test before
        // that old file is read as the new result.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.printed);
        const Bitmap face = ReadBitmap(dir.File("face.bmp"));
        for (const auto& [xy, colour] : c.pixels)
            EXPECT_EQ(face.At(xy[0], xy[1]), colour)
                << c.printed << " at " << xy[0] << "," << xy[1];
    }
}

TEST(PrepareCommand, TheCropCountsInTheUprightPhotograph) {
    // Stored 80 x 60 with red in its top left corner; tagged right-top it is
    // 60 x 80 upright with the red corner top right.
    TempDir dir;
    const QImage stored = pf::Painted(80, 60, [](int x, int y) {
        // The colours are far apart in red and green, so the tolerances below cannot confuse the
        // square with the rest.
        return x < 20 && y < 20 ? qRgb(220, 20, 20) : qRgb(20, 160, 40);
    });
    const std::string photo =
        Write(dir, "IMG_1.jpg", pf::WithOrientation(pf::Encoded(stored, "JPEG", 95), 6));
    // Upright, the red square covers columns 40 to 59 and rows 0 to 19. The crop takes columns 44
    // to 55 and rows 4 to 15, which keeps 4 pixels clear of every edge, where JPEG blurs colours.
    // Counted in the stored picture the same numbers would hit green.
    const PrepareRun run = Prepare({photo, dir.File("corner.bmp"), "--crop", "44,4,12,12"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "12x12\n");
    const Colour centre = ReadBitmap(dir.File("corner.bmp")).At(6, 6);
    // JPEG is lossy, so the channels can only be compared within a margin.
    EXPECT_NEAR(centre[0], 220, 30);
    EXPECT_NEAR(centre[1], 20, 30);
    EXPECT_NEAR(centre[2], 20, 30);
}

TEST(PrepareCommand, ACropAtFullScaleCopiesAnSrgbPngsPixelsExactly) {
    // Noise of every level, the darkest foremost, in a PNG as ImageMagick
    // writes sRGB: gamma 0.45455 and sRGB's chromaticities.
    const auto noise = [](int x, int y) {
        // Each channel gets its own offset: at (0, 0) the levels are 0, 59 and 118. The x * y term
        // makes the step between neighbours vary, so a shift of one pixel does not go unnoticed.
        const auto level = [&](int k) { return (x * 37 + y * 101 + k * 59 + x * y) % 256; };
        return qRgb(level(0), level(1), level(2));
    };
    TempDir dir;
    const std::string photo =
        Write(dir, "noise.png", pf::ImageMagickStylePng(pf::Painted(160, 200, noise)));
    // The crop and the size are both 130 x 150, so no pixel is blended with another. Any
    // difference must come from the position of the crop or from a colour conversion set off by
    // the gamma and chromaticity data.
    const PrepareRun run =
        Prepare({photo, dir.File("face.bmp"), "--crop", "10,20,130,150", "--size", "130x150"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "130x150\n");
    const Bitmap face = ReadBitmap(dir.File("face.bmp"));
    ASSERT_EQ(face.width, 130);
    ASSERT_EQ(face.height, 150);
    // Differences are counted and reported once; a check per pixel could print up to 19500
    // failures.
    int differing = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 130; ++x) {
            // The expected colour is computed again from the crop's offset instead of being read
            // from the PNG, so the comparison does not depend on decoding it a second time.
            const QRgb want = noise(x + 10, y + 20);
            if (face.At(x, y) != Colour{qRed(want), qGreen(want), qBlue(want)}) ++differing;
        }
    EXPECT_EQ(differing, 0) << "pixels of 19500 changed";
}

// Files that cannot be read or written give status 1 and one line of text. Bad command lines give
// status 2 and the usage after the reason.
TEST(PrepareCommand, BadFilesAndOptionsWriteNothing) {
    TempDir dir;
    const std::string photo = Write(dir, "photo.png", Framed());
    const QByteArray jpeg = pf::Encoded(pf::Painted(64, 48, [](int, int) { return 0u; }), "JPEG");
    // Half of the file still has the JPEG start, so it is recognised as a picture and has to be
    // reported as damaged, not as an unknown format.
    const std::string cut = Write(dir, "cut.jpg", jpeg.left(jpeg.size() / 2));
    const std::string empty = Write(dir, "empty.jpg", QByteArray());
    const std::string text = Write(dir, "notes.jpg", QByteArray("not a picture\n"));
    // The size is only declared in the header. It stands for 10000000000 pixels, so the refusal
    // has to come before memory for them is asked for.
    const std::string bomb = Write(dir, "bomb.png", pf::PngDeclaring(100000, 100000));
    const std::string nothing = Write(dir, "nothing.gif", pf::EmptyGif());
    const std::string out = dir.File("face.bmp");
    const std::string missing = dir.File("missing.jpg");
    const std::string folder = dir.File("folder");
    std::filesystem::create_directory(folder);
    const std::string noFolder = dir.File("no-folder/face.bmp");
    const std::string usage =
        "usage: vornel-cli prepare PHOTO OUTPUT.bmp [--crop X,Y,W,H] [--size WxH]\n";

    // The crop 300,0,101,300 ends at column 401, one past the photograph's 400. The sizes 131x150
    // and 130x151 each go one over the limit in a single direction, so both bounds are tested by
    // themselves.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{missing, out}, 1, "vornel-cli: cannot open " + missing + ": No such file or directory\n"},
        {{folder, out}, 1, "vornel-cli: cannot open " + folder + ": Is a directory\n"},
        {{empty, out}, 1, "vornel-cli: cannot read " + empty + ": the file is empty\n"},
        {{text, out}, 1, "vornel-cli: cannot read " + text + ": not a picture in a known format\n"},
        {{cut, out},
         1,
         "vornel-cli: cannot read " + cut + ": the picture is damaged or cut short\n"},
        {{nothing, out}, 1, "vornel-cli: cannot read " + nothing + ": the picture has no pixels\n"},
        {{bomb, out},
         1,
         "vornel-cli: cannot read " + bomb + ": the picture is too large (100000x100000 pixels)\n"},
        {{photo, noFolder},
         1,
         "vornel-cli: cannot write " + noFolder + ": No such file or directory\n"},
        {{photo, out, "--crop", "300,0,101,300"},
         2,
         "vornel-cli prepare: --crop 300,0,101,300 reaches outside the 400x300 photograph\n" +
             usage},
        {{photo, out, "--crop", "10,10,0,5"},
         2,
         "vornel-cli prepare: --crop 10,10,0,5 has no pixels\n" + usage},
        {{photo, out, "--crop", "1,2,3"},
         2,
         "vornel-cli prepare: --crop wants X,Y,W,H in whole pixels, not '1,2,3'\n" + usage},
        {{photo, out, "--crop", "-1,0,5,5"},
         2,
         "vornel-cli prepare: --crop wants X,Y,W,H in whole pixels, not '-1,0,5,5'\n" + usage},
        {{photo, out, "--size", "131x150"},
         2,
         "vornel-cli prepare: --size 131x150 is not within 1x1 to 130x150\n" + usage},
        {{photo, out, "--size", "130x151"},
         2,
         "vornel-cli prepare: --size 130x151 is not within 1x1 to 130x150\n" + usage},
        {{photo, out, "--size", "0x10"},
         2,
         "vornel-cli prepare: --size 0x10 is not within 1x1 to 130x150\n" + usage},
        {{photo, out, "--size", "big"},
         2,
         "vornel-cli prepare: --size wants WxH in whole pixels, not 'big'\n" + usage},
        {{photo, out, "--size"}, 2, "vornel-cli prepare: --size needs a value\n" + usage},
        {{photo, out, "--enlarge"}, 2, "vornel-cli prepare: unknown option --enlarge\n" + usage},
        {{photo}, 2, "vornel-cli prepare: PHOTO and OUTPUT.bmp are needed\n" + usage},
        {{photo, out, "extra.bmp"},
         2,
         "vornel-cli prepare: unexpected argument extra.bmp\n" + usage},
    };
    for (const auto& c : cases) {
        const PrepareRun run = Prepare(c.args);
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        // All cases but the one with noFolder name this same output, and none may create it, so a
        // file left by any case fails the check from there on.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.err;
    }
    // A missing output folder is reported and must not be created on the way.
    EXPECT_FALSE(std::filesystem::exists(dir.File("no-folder")));
}

// Help wins over everything else on the line: the size here is out of range and the output name is
// missing, yet the usage goes to standard output with status 0.
TEST(PrepareCommand, HelpAnywhereShowsTheUsage) {
    const PrepareRun run = Prepare({"photo.jpg", "--help", "--size", "999x999"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: vornel-cli prepare PHOTO OUTPUT.bmp", 0), 0u);
    EXPECT_NE(run.out.find("--crop X,Y,W,H"), std::string::npos);
    EXPECT_NE(run.out.find("--size WxH"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST(PrepareCommand, TheBitmapOpensInAPlaySessionWithoutAMessage) {
    TempDir dir;
    const std::string photo = Write(dir, "photo.png", Framed());
    ASSERT_EQ(Prepare({photo, dir.File("face.bmp")}).status, 0);
    // The unnamed stream closes at the end of the statement, so the script is complete before the
    // command below starts. The answer line has to come before command 32772, which asks for the
    // file.
    std::ofstream(dir.File("open.play"))
        << "answer " << dir.File("face.bmp") << "\ncommand 32772\nstate\n";

    // Standard error is joined to the output, so a warning there would also break the check for a
    // single line.
    const std::string command =
        std::string("'") + VORNEL_CLI + "' play '" + dir.File("open.play") + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    // Reading goes on until the child closes its end, and only then can pclose collect the exit
    // status.
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), got);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // One line: the state, no message box before it.
    EXPECT_EQ(output.rfind(R"({"title":"face.bmp - Vornel","width":130,"height":150,)", 0), 0u)
        << output;
    // The state is printed as one line, so a second newline would mean that a message or an error
    // came with it.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find(R"("imageLoaded":1)"), std::string::npos);
}
