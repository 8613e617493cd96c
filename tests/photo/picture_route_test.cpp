// Which pictures open directly and which go through the crop dialog.
#include <gtest/gtest.h>

#include "photo/picture_route.h"
#include "support/bmp_builder.h"
#include "support/temp_dir.h"

namespace {

// Writes small files into a temporary folder and checks the route chosen for each path. The
// bitmaps start from one plain 24-bit picture, and the failing ones differ from an accepted one in
// size, row order, depth, length or signature. RouteFor is tried with contents and with names,
// RouteByContents with names that contradict the contents. Both are also given a path where no
// file exists.
BmpBuilder Bitmap(int width, int height, std::uint16_t bits = 24) {
    BmpBuilder bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitsPerPixel = bits;
    return bmp;
}

}  // namespace

// The limits are inclusive: 130 x 150 still opens directly, while one more column or one more row
// goes to MakeFace. A negative height marks a bitmap stored top-down.
TEST(PictureRoute, OnlyBitmapsTheOpenImageTestsAcceptOpenDirectly) {
    TempDir dir;
    std::vector<std::uint8_t> notBm = Bitmap(7, 5).Bytes();
    // Only the signature is spoiled. The header and pixels stay valid, so a MakeFace result can
    // come from nothing but this byte.
    notBm[0] = 'X';
    std::vector<std::uint8_t> cut = Bitmap(7, 5).Bytes();
    // One missing byte at the end is enough to refuse a bitmap whose header is still correct.
    cut.pop_back();
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        PictureRoute route;
    } cases[] = {
        {"130 x 150, 24 bits", Bitmap(130, 150).Bytes(), PictureRoute::OpenDirectly},
        {"1 x 1", Bitmap(1, 1).Bytes(), PictureRoute::OpenDirectly},
        {"0 x 0, as the window accepts it", Bitmap(0, 0).Bytes(), PictureRoute::OpenDirectly},
        {"131 wide", Bitmap(131, 150).Bytes(), PictureRoute::MakeFace},
        {"151 high", Bitmap(130, 151).Bytes(), PictureRoute::MakeFace},
        {"top-down", Bitmap(7, -5).Bytes(), PictureRoute::MakeFace},
        {"8 bits", Bitmap(7, 5, 8).Bytes(), PictureRoute::MakeFace},
        {"32 bits", Bitmap(7, 5, 32).Bytes(), PictureRoute::MakeFace},
        {"cut short", cut, PictureRoute::MakeFace},
        {"no BM at the start", notBm, PictureRoute::MakeFace},
        {"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, PictureRoute::MakeFace},
        {"empty", {}, PictureRoute::MakeFace},
    };
    // The file name is the same in each round and has no extension, so the contents alone decide.
    for (const auto& c : cases)
        EXPECT_EQ(RouteFor(dir.Write("picture", c.bytes)), c.route) << c.name;
    // A path that cannot be read as a file, missing here and a folder below, is routed to
    // OpenDirectly, unlike an empty file, which goes to MakeFace.
    EXPECT_EQ(RouteFor(dir.File("missing.bmp")), PictureRoute::OpenDirectly);
    EXPECT_EQ(RouteFor(dir.Path()), PictureRoute::OpenDirectly);
}

// The .vmz paths are never written to disk. By contents they would count as missing and give
// OpenDirectly, so OpenModel shows that the name is enough. Only the final extension counts:
// face.vmz.bmp is a bitmap, and the empty face.vmzx falls back to its contents.
TEST(PictureRoute, ModelsGoByTheirNameInAnyCase) {
    TempDir dir;
    const std::string bitmap = dir.Write("face.bmp", Bitmap(7, 5).Bytes());
    const struct {
        std::string path;
        PictureRoute route;
    } cases[] = {
        {"/home/me/face.vmz", PictureRoute::OpenModel},
        {"FACE.VMZ", PictureRoute::OpenModel},
        {"face.Vmz", PictureRoute::OpenModel},
        {bitmap, PictureRoute::OpenDirectly},
        {dir.Write("face.vmz.bmp", Bitmap(7, 5).Bytes()), PictureRoute::OpenDirectly},
        {dir.Write("face.vmzx", {}), PictureRoute::MakeFace},
    };
    for (const auto& c : cases) EXPECT_EQ(RouteFor(c.path), c.route) << c.path;
}

TEST(PictureRoute, TheOpenImageDialogRoutesByContentsAlone) {
    TempDir dir;
    // A JPEG's first bytes: read as a bitmap header they state no sane size.
    const std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',  'I',
                                         'F',  0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01};
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                        0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    const std::string text = "not a picture, a note\n";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        PictureRoute route;
    } cases[] = {
        {"small.bmp", Bitmap(64, 80).Bytes(), PictureRoute::OpenDirectly},
        {"large.bmp", Bitmap(400, 300).Bytes(), PictureRoute::MakeFace},
        {"deep.bmp", Bitmap(64, 80, 32).Bytes(), PictureRoute::MakeFace},
        {"photo.jpg", jpeg, PictureRoute::MakeFace},
        {"photo.png", png, PictureRoute::MakeFace},
        {"note.txt", {text.begin(), text.end()}, PictureRoute::MakeFace},
        // The name plays no part here.
        {"face.vmz", Bitmap(64, 80).Bytes(), PictureRoute::OpenDirectly},
        {"photo.bmp", jpeg, PictureRoute::MakeFace},
    };
    // A bitmap named face.vmz opens directly here, where RouteFor would answer OpenModel.
    for (const auto& c : cases)
        EXPECT_EQ(RouteByContents(dir.Write(c.name, c.bytes)), c.route) << c.name;
    EXPECT_EQ(RouteByContents(dir.File("missing.jpg")), PictureRoute::OpenDirectly);
}
