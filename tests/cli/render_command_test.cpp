// vornel-cli render: the picture it writes, and every bad command line or
// file refused with a clear message and nothing written.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>

#include "cli/render_command.h"
#include "glue/solid_view.h"
#include "io/io_session.h"

namespace {

// As with an exit code, 0 stands for success; the tests expect 1 for files and 2 for a bad command
// line.
struct RenderRun {
    int status = 0;
    std::string out;
    std::string err;
};

// The arguments start after the word "render", and the command runs in this process, so its status
// is the plain return value.
RenderRun Render(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    RenderRun run;
    run.status = RunRenderCommand(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Size, bit depth and colour type come from the raw header, while rgb comes from libpng. An empty
// rgb with a size set means that the header was there but the pixels could not be decoded.
struct Png {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::vector<std::uint8_t> rgb;
};

Png ReadPng(const std::string& path) {
    Png png;
    const std::vector<std::uint8_t> bytes = TempDir::Read(path);
    // The fields end at byte 26: 8 bytes of signature, 8 of chunk length and type, 8 of width and
    // height, then one each for depth and colour type. They are read by hand, most significant
    // byte first, because libpng converts to the format asked for and would hide how the file is
    // stored.
    if (bytes.size() < 26) return png;
    // The header as stored: IHDR's width, height, bit depth and colour type.
    png.width = static_cast<int>(bytes[16] << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19]);
    png.height = static_cast<int>(bytes[20] << 24 | bytes[21] << 16 | bytes[22] << 8 | bytes[23]);
    png.bitDepth = bytes[24];
    png.colourType = bytes[25];
    png_image image{};
    // libpng checks the version in the structure and refuses to read when it is not set.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return png;
    // The format must be set before PNG_IMAGE_SIZE is used, because the size depends on the
    // channels per pixel. With RGB it is width * height * 3.
    image.format = PNG_FORMAT_RGB;
    png.rgb.resize(PNG_IMAGE_SIZE(image));
    // After a failed read the buffer may be partly filled, so it is emptied and cannot pass for a
    // picture.
    if (png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr) == 0) png.rgb.clear();
    return png;
}

// A model file of W x H points with the given depths, beside its companion.
std::string WriteModel(const TempDir& dir, const std::string& name, int width, int height,
                       const std::function<float(int)>& depthOf) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < width * height; ++i) {
        // The index runs along the rows from the top while the stored y counts from the bottom. In
        // a model of 6 x 5 points, i = 7 is column 1 of the second row and gets x = 1 and y = 4 -
        // 1 = 3.
        const FacePoint p{depthOf(i), static_cast<float>(i % width),
                          static_cast<float>(height - 1 - i / width)};
        // The point is written just as it lies in memory, three floats in 12 bytes, and the file
        // has no header before the points. The size of the grid can therefore only come from the
        // companion bitmap.
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&p);
        bytes.insert(bytes.end(), raw, raw + sizeof p);
    }
    const std::string path = dir.Write(name, bytes);
    // The companion's name is the model's with its last three characters replaced, so face.VMZ
    // gets face.bmp. The name passed in must therefore end in an extension of three letters.
    dir.Write(path.substr(dir.Path().size(), path.size() - dir.Path().size() - 3) + "bmp",
              Picture(width, height).Bytes());
    return path;
}

// The command's file is compared with what SolidView draws for the same model, turn, colours and
// size. A change in drawing passes as long as both sides change together.
TEST(RenderCommand, WritesThePictureTheSolidViewDraws) {
    // The "defaults" row also pins what applies without options: 600 x 600, no turn and photograph
    // colours. The third row uses both ends of the allowed turn, 360 and -360, one with a plus
    // sign.
    const struct {
        const char* name;
        std::vector<std::string> options;
        int width, height;
        double turnH, turnV;
        ColourMode colours;
    } cases[] = {
        {"defaults", {}, 600, 600, 0, 0, ColourMode::Photo},
        {"turned, small, clay",
         {"--turn", "30,-12.5", "--size", "64x48", "--colors", "clay"},
         64,
         48,
         30,
         -12.5,
         ColourMode::Clay},
        {"options first, depth",
         {"--colors", "depth", "--size", "1x1", "--turn", "+360,-360"},
         1,
         1,
         360,
         -360,
         ColourMode::Depth},
        {"filaments: four chosen from the photograph, 100 mm",
         {"--colors", "filaments", "--size", "80x60"},
         80,
         60,
         0,
         0,
         ColourMode::Filaments},
    };
    TempDir dir;
    // The width 21 is a multiple of 7, so each row repeats the depths 0 to 6 three times and the
    // relief has upright ridges that a turn makes visible. The upper-case extension has to be
    // accepted as well.
    const std::string model =
        WriteModel(dir, "face.VMZ", 21, 17, [](int i) { return static_cast<float>(i % 7); });
    for (const auto& c : cases) {
        const std::string output = dir.File("out.png");
        std::vector<std::string> args = c.options;
        // The file names go in after the first option and its value, so one row tests options on
        // both sides of them. The row without options has nothing to skip.
        args.insert(args.begin() + (c.options.empty() ? 0 : 2), {model, output});
        const RenderRun run = Render(args);
        ASSERT_EQ(run.status, 0) << c.name << run.err;
        EXPECT_EQ(run.err, "");
        const Png png = ReadPng(output);
        EXPECT_EQ(png.width, c.width) << c.name;
        EXPECT_EQ(png.height, c.height) << c.name;
        EXPECT_EQ(png.bitDepth, 8);
        EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);

        // The same model opened in a window and drawn by its 3D view.
        TestWindow w;
        // The view is tied to this window, so a new pair is made for each case and no turn or
        // colour carries over.
        SolidView view(*w);
        // The answer must be queued before the command is sent, because opening a model asks for
        // the file name.
        w.host.QueueAnswer(model);
        w->SendCommand(ids::kOpenModel);
        view.SetTurn(c.turnH, c.turnV);
        view.SetColours(c.colours);
        const ReliefRenderer& r = view.Render(c.width, c.height);
        // With both ends given, std::equal also compares the lengths, so an empty rgb from a
        // failed decode does not count as equal.
        EXPECT_TRUE(
            std::equal(r.Pixels().begin(), r.Pixels().end(), png.rgb.begin(), png.rgb.end()))
            << c.name;
    }
}

// A relief surface needs at least two points each way, and the first two inputs do not have them.
// The command must still write a picture of the requested size, as it must for depths of 1e30 in
// both directions.
TEST(RenderCommand, AcceptedOddInputsStillGiveAPicture) {
    TempDir dir;
    const struct {
        const char* name;
        std::string input;
    } cases[] = {
        {"1 x 1 image", dir.Write("one.bmp", Picture(1, 1).Bytes())},
        {"one-row image", dir.Write("row.bmp", Picture(9, 1).Bytes())},
        {"depths at the largest a model may hold",
         WriteModel(dir, "far.vmz", 6, 5,
                    [](int i) { return i % 3 == 0 ? 1e30f : (i % 3 == 1 ? -1e30f : 0.0f); })},
    };
    for (const auto& c : cases) {
        const std::string output = dir.File("out.png");
        const RenderRun run = Render({c.input, output, "--size", "40x30", "--turn", "20,10"});
        EXPECT_EQ(run.status, 0) << c.name << run.err;
        const Png png = ReadPng(output);
        EXPECT_EQ(png.width, 40) << c.name;
        EXPECT_EQ(png.height, 30) << c.name;
        // A full buffer of 40 * 30 * 3 = 3600 bytes shows that the pixels were decoded, which the
        // header alone does not.
        EXPECT_EQ(png.rgb.size(), 40u * 30 * 3) << c.name;
    }
}

TEST(RenderCommand, BadCommandLinesAreRefusedWithTheUsage) {
    // The reason is only compared with the start of the message, so many rows leave out the
    // repeated value. 8193 fails in either direction, and 361 and -360.5 lie just outside the
    // turns the drawing test accepts. "nan" needs its own row, since some number parsers take it
    // and it fails every comparison with a limit.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"in.bmp", "out.png", "--size", "0x10"}, "bad --size value '0x10'"},
        {{"in.bmp", "out.png", "--size", "10x-4"}, "bad --size value"},
        {{"in.bmp", "out.png", "--size", "-5x10"}, "bad --size value"},
        {{"in.bmp", "out.png", "--size", "8193x10"}, "bad --size value"},
        {{"in.bmp", "out.png", "--size", "10x8193"}, "bad --size value"},
        {{"in.bmp", "out.png", "--size", "abcx10"}, "bad --size value"},
        {{"in.bmp", "out.png", "--size", "10x10.5"}, "bad --size value"},
        {{"in.bmp", "out.png", "--size", "99999999999x10"}, "bad --size value"},
        {{"in.bmp", "out.png", "--size", "640"}, "bad --size value"},
        {{"in.bmp", "out.png", "--turn", "361,0"}, "bad --turn value '361,0'"},
        {{"in.bmp", "out.png", "--turn", "0,-360.5"}, "bad --turn value"},
        {{"in.bmp", "out.png", "--turn", "a,b"}, "bad --turn value"},
        {{"in.bmp", "out.png", "--turn", "nan,0"}, "bad --turn value"},
        {{"in.bmp", "out.png", "--turn", "30"}, "bad --turn value"},
        {{"in.bmp", "out.png", "--turn", "30,"}, "bad --turn value"},
        {{"in.bmp", "out.png", "--colors", "purple"}, "bad --colors value 'purple'"},
        {{"in.bmp", "out.png", "--filaments", "4"},
         "--filaments applies only with --colors filaments"},
        {{"in.bmp", "out.png", "--colors", "clay", "--min-island", "2"},
         "--min-island applies only with --colors filaments"},
        {{"in.bmp", "out.png", "--colors", "filaments", "--filaments", "#FFFFFF"},
         "bad --filaments value '#FFFFFF'"},
        {{"in.bmp", "out.png", "--colors", "filaments", "--min-island", "x"},
         "bad --min-island value 'x'"},
        {{"in.bmp", "out.png", "--colors", "filaments", "--width-mm", "0"},
         "--width-mm must be greater than 0"},
        {{"in.bmp", "out.png", "--zoom", "2"}, "unknown option --zoom"},
        {{"in.bmp", "out.png", "--size"}, "--size needs a value"},
        {{"in.bmp"}, "missing INPUT or OUTPUT"},
        {{}, "missing INPUT or OUTPUT"},
        {{"in.bmp", "out.png", "more"}, "unexpected argument more"},
    };
    TempDir dir;
    const std::string input = dir.Write("in.bmp", Picture(8, 8).Bytes());
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // The table is built with bare names, which are replaced by full paths here. Outputs are
        // moved into the folder too, so a picture written by mistake would appear in the listing
        // checked below.
        for (std::string& arg : args) {
            if (arg == "in.bmp") arg = input;
            if (arg.ends_with(".png")) arg = dir.File(arg);
        }
        const RenderRun run = Render(args);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_TRUE(run.err.starts_with(std::string("vornel-cli render: ") + c.reason)) << run.err;
        EXPECT_NE(run.err.find("usage: vornel-cli render INPUT OUTPUT.png"), std::string::npos);
        // The folder must hold the input and nothing else, so not even a temporary file may
        // remain.
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"in.bmp"}) << c.reason;
    }

    // Help is honoured even though the size before it is invalid and no output is named.
    const RenderRun help = Render({"x", "--size", "0x0", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--colors MODE"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

// An earlier file under the output name has to survive each failure with its content, so the
// output may not be opened for writing before the input has been read and drawn.
TEST(RenderCommand, FilesThatCannotBeOpenedOrWrittenLeaveTheOutputAlone) {
    TempDir dir;
    BmpBuilder eightBit = Picture(8, 8);
    eightBit.bitsPerPixel = 8;
    // Every other point is valid, so one NaN among 30 depths must be enough for the model to be
    // refused.
    const std::string brokenModel = WriteModel(dir, "broken.vmz", 6, 5, [](int i) {
        return i == 7 ? std::numeric_limits<float>::quiet_NaN() : 0.0f;
    });
    const std::string lonelyModel = WriteModel(dir, "lonely.vmz", 6, 5, [](int) { return 0.0f; });
    const std::string shortModel = WriteModel(dir, "short.vmz", 6, 5, [](int) { return 0.0f; });
    // All 30 points take 360 bytes and this leaves 359. The last point lacks one byte and does not
    // count, which gives the "29 of 30 points" in the message.
    std::filesystem::resize_file(shortModel, 29 * 12 + 11);
    // This text is expected for pictures that decode but are no face bitmap: one has 8 bits per
    // pixel, the other is 131 pixels wide where 130 is the most.
    const auto PhotographAdvice = [](const std::string& photo) {
        return "vornel-cli: " + photo +
               " is a photograph, not a model or face bitmap: make a model of it with "
               "'vornel-cli shape " +
               photo + " OUTPUT.vmz' (or a face bitmap with 'vornel-cli prepare') first\n";
    };
    // WriteModel also writes the companion, so it has to be removed afterwards to get a model
    // without one. The message then names the missing bitmap, not the model.
    std::filesystem::remove(dir.File("lonely.bmp"));
    const std::string face = dir.Write("face.bmp", Picture(8, 8).Bytes());
    // Three bytes that are no PNG make any rewrite of this file visible.
    const std::string old = dir.Write("old.png", {1, 2, 3});
    // The files written inside the table are created while it is built, before the loop takes its
    // first listing, so they do not count as changes.
    const struct {
        std::string input;
        std::string output;
        std::string message;
    } cases[] = {
        {dir.File("missing.bmp"), old,
         "vornel-cli: cannot open " + dir.File("missing.bmp") + ": No such file or directory\n"},
        {lonelyModel, old,
         "vornel-cli: cannot open " + dir.File("lonely.bmp") + ": No such file or directory\n"},
        {brokenModel, old, "vornel-cli: cannot read " + brokenModel + ": the model file is damaged\n"},
        {shortModel, old, "vornel-cli: " + shortModel + " holds 29 of 30 points\n"},
        {dir.Write("eight.bmp", eightBit.Bytes()), old, PhotographAdvice(dir.File("eight.bmp"))},
        {dir.Write("large.bmp", Picture(131, 2).Bytes()), old,
         PhotographAdvice(dir.File("large.bmp"))},
        {dir.Write("text.bmp", {'h', 'i', '\n'}), old,
         "vornel-cli: cannot read " + dir.File("text.bmp") + ": not a picture in a known format\n"},
        {dir.Write("cut.bmp", {'B', 'M', '?'}), old,
         "vornel-cli: cannot read " + dir.File("cut.bmp") + ": the picture is damaged or cut short\n"},
        {face, dir.File("no-such-folder/out.png"),
         "vornel-cli: cannot write " + dir.File("no-such-folder/out.png") +
             ": No such file or directory\n"},
        {face, dir.Path(), "vornel-cli: cannot write " + dir.Path() + ": Is a directory\n"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> before = FolderEntries(dir.Path());
        // The size is valid, so the status can only come from the files.
        const RenderRun run = Render({c.input, c.output, "--size", "20x20"});
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, c.message);
        // Comparing listings also catches a temporary file left beside the output, which the check
        // of the old picture's bytes would miss.
        EXPECT_EQ(FolderEntries(dir.Path()), before) << c.message;
        EXPECT_EQ(TempDir::Read(old), (std::vector<std::uint8_t>{1, 2, 3}));
    }
}

}  // namespace
