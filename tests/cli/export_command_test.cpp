// vornel-cli export, called through its entry point.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <sstream>

#include "cli/export_command.h"
#include "io/io_session.h"

namespace {

// Calls the export command in the test's own process and checks its status, its two text streams
// and the files it leaves. A test writes a small picture or model into a temporary folder, passes
// the paths to Export and compares the ExportRun with exact messages, then often lists the folder
// to show that a failed export left nothing behind. Status 2 covers refused arguments and exports
// over the triangle limit, 1 files that cannot be read, used or written. Expected sizes and
// triangle counts are worked out by hand from the picture's points and the cell.
struct ExportRun {
    int status;
    std::string out;
    std::string err;
};

ExportRun Export(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunExportCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// A model file: W x H records {depth, column, row from the top}, bottom row first.
std::vector<std::uint8_t> ModelBytes(int width, int height, float (*depthOf)(int)) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < width * height; ++i) {
        // Points run from the bottom row up while the stored row counts from the top. In a 3 x 2
        // model point 0 is column 0 of row 1, and point 4 is column 4 % 3 = 1 of row 2 - 1 - 4 / 3
        // = 0.
        const float record[3] = {depthOf(i), static_cast<float>(i % width),
                                 static_cast<float>(height - 1 - i / width)};
        // Each float goes out low byte first whatever the host's byte order: 1.0f is 0x3F800000
        // and becomes 00 00 80 3F. Three floats make a record of 12 bytes.
        for (const float value : record)
            for (int k = 0; k < 4; ++k)
                bytes.push_back(
                    static_cast<std::uint8_t>(std::bit_cast<std::uint32_t>(value) >> 8 * k));
    }
    return bytes;
}

TEST(ExportCommand, UsageErrorsWriteNothingAndExitTwo) {
    TempDir dir;
    const std::string face = dir.Write("face.bmp", Picture(5, 4).Bytes());
    const std::string out = dir.File("out.stl");
    const std::string out3mf = dir.File("out.3mf");
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // A reason is the start of the expected message, and a refused value is echoed as typed: 1e9,
    // not 1000000000. Two colours that differ only in letter case are refused as a list, though
    // each is well formed. The range for --base-filament follows the filaments asked for: 3 gives
    // 1 to 3, a list of two colours 1 to 2.
    const Case cases[] = {
        {{}, "INPUT and OUTPUT are needed"},
        {{face}, "INPUT and OUTPUT are needed"},
        {{face, out, dir.File("more.stl")}, "unexpected argument "},
        {{face, dir.File("out.stlx")}, "the output must end in"},
        {{face, dir.File("out")}, "the output must end in"},
        {{face, dir.File("out.bmp")}, "the output must end in"},
        {{face, out, "--surface-only"}, "--surface-only applies to .obj and .ply only"},
        {{face, dir.File("h.png"), "--surface-only"}, "--surface-only applies"},
        {{face, out, "--colour"}, "unknown option --colour"},
        {{face, out, "--width-mm"}, "--width-mm needs a value"},
        {{face, out, "--width-mm", "0"}, "--width-mm must be greater than 0: 0"},
        {{face, out, "--width-mm", "-5"}, "--width-mm must be greater than 0: -5"},
        {{face, out, "--width-mm", "wide"}, "--width-mm needs a number: wide"},
        {{face, out, "--width-mm", "10001"}, "--width-mm must be at most 10000: 10001"},
        {{face, out, "--depth-scale", "nan"}, "--depth-scale needs a number: nan"},
        {{face, out, "--depth-scale", "1e9"}, "--depth-scale must be at most 1000: 1e9"},
        {{face, out, "--base-mm", "0"}, "--base-mm must be greater than 0: 0"},
        {{face, out, "--base-mm", "1000.5"}, "--base-mm must be at most 1000: 1000.5"},
        {{face, out, "--cell", "0"}, "--cell must be greater than 0: 0"},
        {{face, out, "--cell", "fine"}, "--cell needs a number or points: fine"},
        {{face, out3mf, "--filaments", "1"}, "bad --filaments value '1': expected 2 to 16"},
        {{face, out3mf, "--filaments", "17"}, "bad --filaments value '17': expected 2 to 16"},
        {{face, out3mf, "--filaments", "#FF0000"}, "bad --filaments value '#FF0000': expected"},
        {{face, out3mf, "--filaments", "#FF0000,#GG0000"}, "bad --filaments value '#FF0000,#GG"},
        {{face, out3mf, "--filaments", "#FF0000,red"}, "bad --filaments value '#FF0000,red'"},
        {{face, out3mf, "--filaments", "#FF0000,#ff0000"}, "bad --filaments value '#FF0000,#ff"},
        {{face, out, "--filaments", "4"}, "--filaments applies to .3mf only"},
        {{face, dir.File("o.obj"), "--filaments", "4"}, "--filaments applies to .3mf only"},
        {{face, out3mf, "--filaments", "3", "--base-filament", "4"},
         "bad --base-filament value '4': expected a filament from 1 to 3"},
        {{face, out3mf, "--filaments", "#000000,#FFFFFF", "--base-filament", "0"},
         "bad --base-filament value '0': expected a filament from 1 to 2"},
        {{face, out3mf, "--base-filament", "2"}, "--base-filament applies only with --filaments"},
        {{face, out3mf, "--filaments", "4", "--min-island", "-1"}, "bad --min-island value '-1'"},
        {{face, out3mf, "--min-island", "0"}, "--min-island applies only with --filaments"},
        {{face, out3mf, "--filaments", "4", "--paint-from", "bogus"},
         "bad --paint-from value 'bogus': expected own or photo"},
        {{face, out3mf, "--paint-from", "photo"}, "--paint-from applies only with --filaments"},
        {{face, out, "--no-colors"}, "--no-colors applies to .3mf only"},
        {{face, dir.File("o.ply"), "--no-colors"}, "--no-colors applies to .3mf only"},
        {{face, out3mf, "--no-colors", "--filaments", "3"},
         "--no-colors and --filaments exclude each other"},
    };
    for (const Case& c : cases) {
        const ExportRun run = Export(c.args);
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_EQ(run.err.rfind(std::string("vornel-cli export: ") + c.reason, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("usage: vornel-cli export INPUT OUTPUT"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    // Listed once after the loop, so a file left by any of the cases would show here.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"face.bmp"});

    // The same --width-mm 0 is refused above, and OUTPUT is missing as well: --help has to win
    // over both, even as the last argument.
    const ExportRun help = Export({face, "--width-mm", "0", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: vornel-cli export INPUT OUTPUT", 0), 0u);
    EXPECT_NE(help.out.find("--surface-only"), std::string::npos);
    EXPECT_NE(help.out.find("--cell MM"), std::string::npos);
}

// 5 x 4 points 10000 mm wide at 0.001 mm: N = 2500000, 24 N^2 + 42 N - 2
// triangles; the finest that fits is N = 455 (4987708 triangles), a cell of
// 2500 / 455 = 5.4945 mm shown as 5.495.
TEST(ExportCommand, BeyondTheLimitsExitsTwoAndWritesNothing) {
    TempDir dir;
    const std::string face = dir.Write("face.bmp", Picture(5, 4).Bytes());
    const ExportRun run =
        Export({face, dir.File("out.3mf"), "--width-mm", "10000", "--cell", "0.001"});
    EXPECT_EQ(run.status, 2);
    // The count is far beyond 32 bits, so it must be worked out in a wider type to be shown right.
    // The suggested cell is rounded up from 5.4945, since a finer grid of N = 456 would already
    // give 5009614 triangles, over the limit.
    EXPECT_EQ(run.err, "vornel-cli: cannot export " + face +
                           ": the export would have 150000104999998 triangles, more than the "
                           "limit of 5000000; a cell of 5.495 mm or more fits (--cell 5.495)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"face.bmp"});
}

// 5 x 4 points 8 mm wide: spacing 2 mm, 0.2 mm cells by default: N = 10,
// 41 x 31 vertices, 2 * 40 * 30 surface triangles and 140 boundary vertices.
TEST(ExportCommand, TheDefaultCellIsATenthOfTheSpacingHere) {
    TempDir dir;
    const std::string face = dir.Write("face.bmp", Picture(5, 4).Bytes());
    const std::string stl = dir.File("out.stl"), png = dir.File("out.png");
    const ExportRun solid = Export({face, stl, "--width-mm", "8"});
    ASSERT_EQ(solid.status, 0) << solid.err;
    // Each of the 140 boundary vertices adds two wall triangles, and the flat bottom, a polygon of
    // 140 corners, takes 140 - 2 = 138: 2400 + 280 + 138 = 2818. The leading comma keeps a longer
    // number such as 12818 from matching.
    EXPECT_NE(solid.out.find(", " + std::to_string(2 * 40 * 30 + 2 * 140 + 138) + " triangles\n"),
              std::string::npos)
        << solid.out;
    // A binary STL has an 80-byte header followed by its triangle count, so the file is checked
    // against the same sum as the message.
    EXPECT_EQ(Le32(TempDir::Read(stl), 80), 2u * 40 * 30 + 2 * 140 + 138);
    const ExportRun map = Export({face, png, "--width-mm", "8"});
    ASSERT_EQ(map.status, 0) << map.err;
    EXPECT_EQ(map.out.rfind("wrote " + png + ": 41 x 31 pixels", 0), 0u) << map.out;
}

TEST(ExportCommand, AModelOpensWithItsCompanionAndKeepsItsDepths) {
    TempDir dir;
    // The model file holds no width or height; its companion picture supplies the 3 x 2. The
    // model's extension is in capitals, which must not hide that it is a model.
    dir.Write("face.bmp", Picture(3, 2).Bytes());
    // Depth -1 everywhere but 0.5 at column 1 of the top row (point 4).
    const std::string model =
        dir.Write("face.VMZ", ModelBytes(3, 2, [](int i) { return i == 4 ? 0.5f : -1.0f; }));
    const std::string ply = dir.File("face.ply");
    // With --cell points each model point becomes one vertex, so the surface has 2 * 2 * 1 = 4
    // triangles. A width of 20 mm over two intervals sets the spacing to 10 mm, and with it the 10
    // mm of the other side.
    const ExportRun run = Export({model, ply, "--width-mm", "20", "--depth-scale", "2", "--base-mm",
                                  "1", "--surface-only", "--cell", "points"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "wrote " + ply + ": 20.0 × 10.0 × 31.0 mm, 4 triangles\n");
    const std::vector<std::uint8_t> bytes = TempDir::Read(ply);
    const std::string end = "end_header\n";
    // The vertex data starts right after the header's last line. Each vertex takes 15 bytes with z
    // as the float at offset 8, so the z of point 4 is at data + 15 * 4 + 8 = data + 68.
    const std::size_t data = std::string(bytes.begin(), bytes.end()).find(end) + end.size();
    // p = 10: z = 1 + (d + 1) * 2 * 10, so 31 at point 4 and 1 elsewhere.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::bit_cast<float>(Le32(bytes, data + 15 * i + 8)), i == 4 ? 31.0f : 1.0f);
}

TEST(ExportCommand, WhatCannotBeReadOrWrittenExitsOneAndWritesNothing) {
    TempDir dir;
    const std::string face = dir.Write("face.bmp", Picture(5, 4).Bytes());
    const std::string thin = dir.Write("thin.bmp", Picture(1, 4).Bytes());
    dir.Write("broken.bmp", Picture(3, 2).Bytes());
    const std::string broken =
        dir.Write("broken.vmz",
                  ModelBytes(3, 2, [](int) { return std::numeric_limits<float>::quiet_NaN(); }));
    // No lonely.bmp is written: the message has to name the missing companion, not the model that
    // was given.
    const std::string lonely = dir.Write("lonely.vmz", ModelBytes(3, 2, [](int) { return 0.0f; }));
    // Companions of 3 x 2: 6 points of 12 bytes wanted.
    std::vector<std::uint8_t> cut = ModelBytes(3, 2, [](int) { return 1.0f; });
    // 67 bytes are five whole records and 7 bytes of a sixth. The partial record must not count,
    // hence "5 of 6 points".
    cut.resize(5 * 12 + 7);
    dir.Write("short.bmp", Picture(3, 2).Bytes());
    const std::string shortModel = dir.Write("short.vmz", cut);
    dir.Write("empty.bmp", Picture(3, 2).Bytes());
    const std::string empty = dir.Write("empty.vmz", {});
    const std::string text = dir.Write("text.jpg", {'h', 'i', '\n'});
    const std::string photo = dir.Write("wide.bmp", Picture(131, 2).Bytes());
    const std::string out = dir.File("out.stl");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{dir.File("gone.bmp"), out},
         "vornel-cli: cannot open " + dir.File("gone.bmp") + ": No such file or directory\n"},
        {{lonely, out},
         "vornel-cli: cannot open " + dir.File("lonely.bmp") + ": No such file or directory\n"},
        {{broken, out}, "vornel-cli: cannot read " + broken + ": the model file is damaged\n"},
        {{shortModel, out}, "vornel-cli: " + shortModel + " holds 5 of 6 points\n"},
        {{empty, out}, "vornel-cli: " + empty + " holds 0 of 6 points\n"},
        {{text, out}, "vornel-cli: cannot read " + text + ": not a picture in a known format\n"},
        {{dir.File("gone.vmz"), out},
         "vornel-cli: cannot open " + dir.File("gone.vmz") + ": No such file or directory\n"},
        {{photo, out},
         "vornel-cli: " + photo +
             " is a photograph, not a model or face bitmap: make a model of it with "
             "'vornel-cli shape " +
             photo + " OUTPUT.vmz' (or a face bitmap with 'vornel-cli prepare') first\n"},
        {{thin, out},
         "vornel-cli: cannot export " + thin +
             ": a solid needs an image of at least 2 x 2 pixels\n"},
        {{face, dir.File("missing/out.obj")},
         "vornel-cli: cannot write " + dir.File("missing/out.obj") +
             ": No such file or directory\n"},
    };
    // Taken after the inputs are written and before the first run, so the comparison below shows
    // up any output, partial file or new folder, such as the "missing" of the last case.
    const std::vector<std::string> before = FolderEntries(dir.Path());
    for (const Case& c : cases) {
        const ExportRun run = Export(c.args);
        EXPECT_EQ(run.status, 1) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(FolderEntries(dir.Path()), before);

    // A model file longer than its points is read as far as they go.
    std::vector<std::uint8_t> longer = ModelBytes(3, 2, [](int) { return 1.0f; });
    // The surplus is two and a half records of 0xFF bytes. Read as floats they are NaN, which the
    // broken model above shows to be refused as damage, so success here means they were left
    // alone. This run writes out.stl and therefore has to follow the folder comparison.
    longer.resize(longer.size() + 30, 0xFF);
    dir.Write("long.bmp", Picture(3, 2).Bytes());
    const ExportRun run = Export({dir.Write("long.vmz", longer), out});
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace

namespace {

// The files an OBJ export of face.bmp to keep.obj would write; "mine" marks
// what the user had there before.
struct ObjNeighbours {
    ObjNeighbours() : face(dir.Write("face.bmp", Picture(5, 4).Bytes())) {}
    std::string Path(const char* name) const { return dir.File(name); }
    // Compares the whole content, so a file that was rewritten or cut short no longer counts as
    // the user's.
    bool Mine(const char* name) const { return TempDir::Read(dir.File(name)) == kMine; }

    static inline const std::vector<std::uint8_t> kMine = {'m', 'i', 'n', 'e'};
    // Must stay declared before face: members are initialised in declaration order, and the
    // constructor writes the picture through dir to get face.
    TempDir dir;
    std::string face;
};

}  // namespace

TEST(ExportCommand, NoNeighbourOfAnObjExportIsReplacedWithoutOverwrite) {
    // Either file beside the OBJ already there stops the export, which names it.
    for (const char* there : {"keep.mtl", "keep.png"}) {
        SCOPED_TRACE(there);
        // A new folder for each pass, or keep.mtl from the first would also stand in the way of
        // the second.
        ObjNeighbours n;
        n.dir.Write(there, ObjNeighbours::kMine);
        const ExportRun run = Export({n.face, n.Path("keep.obj")});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "vornel-cli: cannot write " + n.Path(there) +
                               ": the file exists (--overwrite replaces it)\n");
        EXPECT_TRUE(n.Mine(there));
        EXPECT_EQ(FolderEntries(n.dir.Path()).size(), 2u);  // face.bmp and the one there
    }
    // The photograph prepared beside its face: portrait.obj must not replace it.
    ObjNeighbours n;
    n.dir.Write("portrait.png", ObjNeighbours::kMine);
    // The neighbours take their names from the output, not from the input: portrait.obj claims
    // portrait.png although the picture is face.bmp.
    EXPECT_EQ(Export({n.face, n.Path("portrait.obj")}).status, 1);
    EXPECT_TRUE(n.Mine("portrait.png"));
}

TEST(ExportCommand, OverwriteReplacesEveryFileOfTheExport) {
    ObjNeighbours n;
    for (const char* there : {"keep.obj", "keep.mtl", "keep.png"})
        n.dir.Write(there, ObjNeighbours::kMine);
    const ExportRun run = Export({n.face, n.Path("keep.obj"), "--overwrite", "--cell", "points"});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* replaced : {"keep.obj", "keep.mtl", "keep.png"})
        EXPECT_FALSE(n.Mine(replaced)) << replaced;
}

// The output itself was named: it is replaced as ever, with or without
// --overwrite, in any place among the arguments.
TEST(ExportCommand, TheNamedOutputIsReplaced) {
    // One folder serves all three runs, so their order matters. The OBJ export comes last and has
    // no --overwrite: it passes because no keep.mtl or keep.png is there yet, and another such run
    // after it would be stopped by the ones it wrote.
    ObjNeighbours n;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--cell", "points", n.face, n.Path("keep.stl")},
          std::vector<std::string>{"--overwrite", "--cell", "points", n.face, n.Path("keep.stl")},
          std::vector<std::string>{"--cell", "points", n.face, n.Path("keep.obj")}}) {
        n.dir.Write("keep.stl", ObjNeighbours::kMine);
        n.dir.Write("keep.obj", ObjNeighbours::kMine);
        const ExportRun run = Export(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // The output is the last argument in each list, which tells which of the two marked files
        // this run had to replace.
        EXPECT_FALSE(n.Mine(args.back() == n.Path("keep.obj") ? "keep.obj" : "keep.stl"));
    }
}

TEST(ExportCommand, APaintedThreeMfSaysWhenThePhotographHasFewerColoursThanFilaments) {
    // Two colours in the picture, four filaments asked for: two are used.
    TempDir dir;
    BmpBuilder halves = Picture(6, 4);
    // Columns 0 to 2 are light and 3 to 5 dark. Both are greys with three equal channels, so the
    // order of the channels cannot affect the two colours counted.
    halves.color = [](int c, int) {
        return c < 3 ? std::vector<std::uint8_t>{250, 250, 250}
                     : std::vector<std::uint8_t>{9, 9, 9};
    };
    const std::string face = dir.Write("face.bmp", halves.Bytes());
    // Asking for more filaments than there are colours is not an error: the run succeeds with
    // fewer and says so on standard output.
    const ExportRun run = Export({face, dir.File("face.3mf"), "--filaments", "4"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("the photograph has only 2 distinct colours: painted with 2 filaments"),
              std::string::npos)
        << run.out;
    // No face on it: the photograph's colours paint, and the user is told why.
    EXPECT_NE(run.out.find("no face found on the photograph: painted with the photograph's colours"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(FolderEntries(dir.Path()), (std::vector<std::string>{"face.3mf", "face.bmp"}));
}
