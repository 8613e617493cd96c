// Choosing the format, writing every file of an export, and failing whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "export/export_files.h"
#include "export/export_refusal.h"
#include "export/relief_export.h"
#include "io/io_session.h"
#include "views/model_fixture.h"

namespace {

// A path's extension selects the format, ExportJobOf joins relief, format, options and path into a
// job, and EncodeExport turns the job into named files in memory. ExportRelief goes on to put them
// on disk. Its failures come in three kinds: ExportRefused for a relief that cannot be exported,
// FileError when a path cannot be written, and EncoderFailed when the encoder itself gives up.
// Several tests finish by listing the folder, since a leftover or damaged file matters as much as
// the exception.
TEST(ExportFormat, ChosenByTheExtensionWhateverItsCase) {
    struct Case {
        const char* path;
        std::optional<ExportFormat> format;
    };
    // Only the last extension of the last path component counts. A dot in a folder name is
    // ignored, and a name that is nothing but ".stl" has no extension.
    const Case cases[] = {
        {"face.stl", ExportFormat::Stl},
        {"dir/face.STL", ExportFormat::Stl},
        {"a.b/face.3Mf", ExportFormat::ThreeMf},
        {"face.obj", ExportFormat::Obj},
        {"face.Ply", ExportFormat::Ply},
        {"face.png", ExportFormat::HeightMap},
        {"face.bmp", std::nullopt},
        {"face", std::nullopt},
        {"face.stl/x", std::nullopt},
        {".stl", std::nullopt},
        {"face.stl.gz", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatOfPath(c.path), c.format) << c.path;
}

TEST(ReliefExport, AnObjComesWithItsMaterialAndTextureBesideIt) {
    TestWindow w;
    SetModel(*w, 3, 2);
    const std::vector<FileContent> files =
        EncodeExport(ExportJobOf(w->Relief(), ExportFormat::Obj, {}, "out/face.v1.obj"));
    // The order is fixed: model, material, texture. Only the last extension is replaced, so
    // "face.v1" survives in the companions' names.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].path, "out/face.v1.obj");
    EXPECT_EQ(files[1].path, "out/face.v1.mtl");
    EXPECT_EQ(files[2].path, "out/face.v1.png");
    const std::string obj(files[0].bytes.begin(), files[0].bytes.end());
    // The reference leaves out the folder "out/", because the companions lie beside the model. The
    // newlines in the pattern make sure the whole line matches.
    EXPECT_NE(obj.find("\nmtllib face.v1.mtl\n"), std::string::npos);
    const std::string mtl(files[1].bytes.begin(), files[1].bytes.end());
    EXPECT_NE(mtl.find("\nmap_Kd face.v1.png\n"), std::string::npos);

    ExportOptions surface;
    surface.surfaceOnly = true;
    // STL refuses a surface without a solid. EncodeExport lets the encoder's invalid_argument
    // through as it is, unlike ExportRelief.
    EXPECT_THROW(EncodeExport(ExportJobOf(w->Relief(), ExportFormat::Stl, surface, "a.stl")),
                 std::invalid_argument);
    ExportOptions bad;
    bad.size.baseMm = 0.0;
    EXPECT_THROW(EncodeExport(ExportJobOf(w->Relief(), ExportFormat::Ply, bad, "a.ply")),
                 std::invalid_argument);
}

TEST(ReliefExport, VertexColoursAreThePhotographsPixelsNotTheGridLines) {
    IoSession s;
    const BmpBuilder bmp = Picture(23, 21);
    s.Open(s.Bmp("face.bmp", bmp));
    const std::string path = s.dir.File("face.ply");
    ExportOptions points;
    // One cell per point keeps one surface vertex per pixel. A finer cell could add vertices
    // between them, and index i would no longer name a pixel.
    points.cellMm = kPointCells;
    ExportRelief(ExportJobOf(s.w->Relief(), ExportFormat::Ply, points, path));
    const std::vector<std::uint8_t> ply = TempDir::Read(path);
    const std::string end = "end_header\n";
    // The header is text and the vertex data starts right after its closing line.
    const std::size_t data = std::string(ply.begin(), ply.end()).find(end) + end.size();
    for (int i = 0; i < 23 * 21; ++i) {
        // Point i is column i mod 23 of picture row 20 - i div 23.
        const std::vector<std::uint8_t> want = bmp.color(i % 23, 20 - i / 23);
        // A vertex takes 15 bytes, the last three being its colour. Point 24 is column 1 of
        // picture row 19, with its colour at data + 372.
        const std::size_t at = data + 15 * i + 12;
        ASSERT_EQ(std::vector<std::uint8_t>(ply.begin() + at, ply.begin() + at + 3), want) << i;
    }
}

TEST(ReliefExport, ReliefsTooSmallForASolidStillGiveAHeightMap) {
    IoSession s;
    s.Open(s.Bmp("thin.bmp", Picture(1, 5)));
    const ReliefView thin = s.w->Relief();
    // A height map needs no area between points, so a single column is enough.
    EXPECT_NO_THROW(ExportRelief(ExportJobOf(thin, ExportFormat::HeightMap, {}, s.dir.File("thin.png"))));
    for (const ExportFormat format :
         {ExportFormat::Stl, ExportFormat::ThreeMf, ExportFormat::Obj, ExportFormat::Ply}) {
        try {
            ExportRelief(ExportJobOf(thin, format, {}, s.dir.File("thin.out")));
            ADD_FAILURE() << "a solid of 1 x 5";
        } catch (const ExportRefused& refused) {
            EXPECT_EQ(refused.Problem(), ExportProblem::TooSmall);
        }
    }
    s.Open(s.Bmp("empty.bmp", Picture(0, 0)));
    EXPECT_THROW(ExportRelief(ExportJobOf(s.w->Relief(), ExportFormat::HeightMap, {}, s.dir.File("e.png"))),
                 ExportRefused);
    // The exports added only thin.png; a refused one leaves neither thin.out nor e.png.
    EXPECT_EQ(FolderEntries(s.dir.Path()),
              (std::vector<std::string>{"empty.bmp", "program", "thin.bmp", "thin.png"}));
}

TEST(ReliefExport, AFailedWriteLeavesEveryOldFileAndNoNewOne) {
    TempDir dir;
    TestWindow w;
    SetModel(*w, 30, 20, [](int i) { return static_cast<float>(i % 7); });
    const ReliefView relief = w->Relief();
    const std::string oldObj = dir.Write("face.obj", {'o', 'l', 'd'});
    const std::string oldStl = dir.Write("face.stl", {'o', 'l', 'd'});
    // The texture's name is taken by a folder: the model and its material were
    // already in place when the texture failed.
    std::filesystem::create_directory(dir.File("face.png"));
    try {
        ExportRelief(ExportJobOf(relief, ExportFormat::Obj, {}, oldObj));
        ADD_FAILURE() << "the texture was written over a folder";
    } catch (const FileError& error) {
        // The error names the file that failed, not the model path the caller passed.
        EXPECT_EQ(error.Path(), dir.File("face.png"));
    }
    // The old model must be back although the new one had already taken its place.
    EXPECT_EQ(TempDir::Read(oldObj), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    {
        // The disk fills up in the middle of the STL.
        const FileSizeLimit full(4096);
        // Even at one cell per point the surface has 2 * 29 * 19 = 1102 triangles, over 55000
        // bytes at a binary STL's 50 each, so the limit is met partway. The enclosing block lifts
        // it again before the next exports.
        EXPECT_THROW(ExportRelief(ExportJobOf(relief, ExportFormat::Stl, {}, oldStl)), FileError);
    }
    EXPECT_EQ(TempDir::Read(oldStl), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    // A missing folder is an error and is not created, as the listing below confirms.
    EXPECT_THROW(ExportRelief(ExportJobOf(relief, ExportFormat::Ply, {}, dir.File("missing/face.ply"))),
                 FileError);
    // There was no face.mtl before, so undoing the OBJ export has to remove it, while face.png is
    // still the folder.
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::vector<std::string>{"face.obj", "face.png", "face.stl"}));
}

TEST(ReliefExport, AnEncodersOwnFailureIsNoFileErrorAndWritesNothing) {
    // A size the encoder refuses stands for any failure of an encoder itself:
    // no file is to blame, so it is not reported as one that cannot be written.
    TempDir dir;
    TestWindow w;
    SetModel(*w, 3, 2);
    ExportOptions refused;
    // A base of zero makes EncodeExport throw invalid_argument; through ExportRelief the same
    // refusal arrives as EncoderFailed.
    refused.size.baseMm = 0.0;
    for (const ExportFormat format :
         {ExportFormat::Stl, ExportFormat::Obj, ExportFormat::ThreeMf}) {
        EXPECT_THROW(ExportRelief(ExportJobOf(w->Relief(), format, refused, dir.File("face.out"))),
                     EncoderFailed);
    }
    EXPECT_TRUE(FolderEntries(dir.Path()).empty());
}

TEST(ExportFiles, AnObjNamesItsNeighboursAndThoseThereAreFound) {
    // The model's path is kept exactly as given, capitals included, while the companions get
    // lower-case extensions.
    EXPECT_EQ(ExportFiles("a.b/face.v1.OBJ", ExportFormat::Obj),
              (std::vector<std::string>{"a.b/face.v1.OBJ", "a.b/face.v1.mtl", "a.b/face.v1.png"}));
    for (const ExportFormat single :
         {ExportFormat::Stl, ExportFormat::ThreeMf, ExportFormat::Ply, ExportFormat::HeightMap})
        EXPECT_EQ(ExportFiles("dir/face.x", single), std::vector<std::string>{"dir/face.x"});

    // The texture is there, the material library is a link naming nothing yet.
    TempDir dir;
    dir.Write("keep.png", {1});
    // A check that follows links would report this name as free, so the link itself has to count
    // as existing.
    std::filesystem::create_symlink("nowhere.mtl", dir.File("keep.mtl"));
    // keep.obj is not there and is left out; the others keep the order of ExportFiles.
    EXPECT_EQ(ExistingExportFiles(dir.File("keep.obj"), ExportFormat::Obj),
              (std::vector<std::string>{dir.File("keep.mtl"), dir.File("keep.png")}));
    // The same neighbours do not matter to an STL, which writes only its own file.
    EXPECT_TRUE(ExistingExportFiles(dir.File("keep.stl"), ExportFormat::Stl).empty());
}

}  // namespace
