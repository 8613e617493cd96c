// Saving and opening relief model files with their companion bitmaps.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "io_session.h"

namespace {

// Drives a window's save, open and swap commands and checks the files they leave, the window's
// state and the text they print. SavedModel opens a picture, gives its points the depths of
// DepthOf and saves them, so a test starts with a model file and its companion bitmap on disk.
// Several tests then open that model in a second session and compare its points through
// PointMismatch. TakeOutput hands over what was printed so far, so tests empty it before a step
// whose message they check.
BmpBuilder OtherPicture(int width, int height) {
    BmpBuilder bmp = Picture(width, height);
    bmp.color = [](int c, int r) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(250 - c), 17,
                                         static_cast<std::uint8_t>(40 + r)};
    };
    return bmp;
}

// Multiples of 0.75 from 0 to 6, which a float holds exactly, so saved depths can be compared with
// ==. The period 9 does not divide the width 13: point 0 has depth 0 but point 13 has 4 * 0.75 =
// 3, so swapped neighbouring rows show up.
float DepthOf(int i) { return static_cast<float>(i % 9) * 0.75f; }

void Shape(CZelkDlg& d) {
    for (int i = 0; i < d.m_nPointCount; ++i) d.m_points[i].x = DepthOf(i);
}

// The first point that is not (depth, column, row) of a picture of this size.
std::string PointMismatch(const FacePoint* points, int width, int height, float (*depth)(int)) {
    // Points are stored from the bottom picture row upwards: in a 13 x 12 picture point 0 has row
    // 11 and point 155 has row 0. The comparison is exact, and a depth that is not a number counts
    // as a mismatch.
    for (int i = 0; i < width * height; ++i) {
        const float column = static_cast<float>(i % width);
        const float row = static_cast<float>(height - 1 - i / width);
        if (points[i].x != depth(i) || points[i].y != column || points[i].z != row)
            return "point " + std::to_string(i);
    }
    return {};
}

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

// A window with a 13 x 12 picture loaded, shaped and saved as face1.vmz.
struct SavedModel : IoSession {
    // bmp gets its value from its member initialiser before this body runs, so the file and the
    // later comparisons use the same picture. Shape must follow Open because it works on the
    // loaded points.
    SavedModel() {
        photo = Bmp("photo.bmp", bmp);
        Open(photo);
        Shape(*w.dlg);
        Run(ids::kSaveModelAs, dir.File("face1.vmz"));
    }
    BmpBuilder bmp = Picture(13, 12);
    std::string photo;
};

}  // namespace

TEST(SaveModelAs, WritesTheRecordsAndCopiesTheSourceBesideThem) {
    SavedModel s;
    EXPECT_EQ(s.w.TakeOutput(), "");
    const std::vector<std::uint8_t> model = TempDir::Read(s.dir.File("face1.vmz"));
    // Three 4-byte floats per point make 12 * 156 = 1872 bytes. The size is asserted first because
    // PointMismatch reads 156 points without knowing how many there are.
    ASSERT_EQ(model.size(), 12u * 13 * 12);
    EXPECT_EQ(PointMismatch(DecodeModel(model).data(), 13, 12, DepthOf), "");
    EXPECT_EQ(TempDir::Read(s.dir.File("face1.bmp")), s.bmp.Bytes());
    EXPECT_EQ(s.w->m_strModelPath, s.dir.File("face1.vmz"));
    EXPECT_EQ(s.w->m_strSourcePath, s.photo) << "colours still come from the photograph";
    EXPECT_TRUE(s.w->IsMenuItemEnabled(ids::kSaveModel));
    EXPECT_EQ(s.w.host.LastDialog().defaultExtension, "vmz");
    EXPECT_EQ(s.w.host.LastDialog().filterDescription, "VMZ File");
    EXPECT_TRUE(s.w.host.LastDialog().save);
}

TEST(SaveModelAs, TheLargestPictureGives234000Bytes) {
    IoSession s;
    s.Open(s.Bmp("big.bmp", Picture(130, 150)));
    s.Run(ids::kSaveModelAs, s.dir.File("big.vmz"));
    // 12 bytes for each of 130 * 150 = 19500 points. One column or one row more is refused, as the
    // cases with 131 and 151 below show.
    EXPECT_EQ(std::filesystem::file_size(s.dir.File("big.vmz")), 234000u);
}

TEST(SaveModelAs, ATwoLetterExtensionLosesItsDot) {
    SavedModel s;
    // The companion's name is the model's with its last three characters replaced by bmp:
    // face1.vmz gives face1.bmp, but face3.vm loses ".vm" and gives face3bmp.
    s.Run(ids::kSaveModelAs, s.dir.File("face3.vm"));
    EXPECT_EQ(TempDir::Read(s.dir.File("face3bmp")), s.bmp.Bytes());
    EXPECT_FALSE(std::filesystem::exists(s.dir.File("face3.bmp")));
}

TEST(SaveModelAs, ANameEndingInBmpIsRefusedBeforeAnythingIsWritten) {
    SavedModel s;
    s.w.TakeOutput();
    const std::vector<std::string> files = FolderEntries(s.dir.Path());
    const WindowSnapshot before(s);
    // The photograph's own name would put points over its pixels.
    for (const std::string& name : {std::string("photo.bmp"), std::string("new.bmp")}) {
        // With such a name the companion would be the model file itself: photo.bmp gives photo.bmp
        // again.
        s.Run(ids::kSaveModelAs, s.dir.File(name));
        EXPECT_EQ(s.w.TakeOutput(), kOwnCompanion) << name;
    }
    EXPECT_EQ(WindowSnapshot(s), before);
    EXPECT_EQ(s.w->m_strModelPath, s.dir.File("face1.vmz"));
    EXPECT_EQ(FolderEntries(s.dir.Path()), files);
    EXPECT_EQ(TempDir::Read(s.photo), s.bmp.Bytes());
}

TEST(OpenModel, RestoresTheSavedDepthsOverTheCompanionsColours) {
    SavedModel saved;
    // A second window, so the depths found in it can only come from the file.
    IoSession s;
    s.w->SendCommand(ids::kRemoveGrid);  // fails on the empty path, switches the buttons
    s.w->m_nAngleH = 30;
    s.w->m_nAngleV = -10;
    s.w->m_nToolMode = 1;
    s.w->m_strMode = "高低";
    s.w.TakeOutput();

    s.Run(ids::kOpenModel, saved.dir.File("face1.vmz"));

    const CZelkDlg& d = *s.w.dlg;
    EXPECT_EQ(s.w.TakeOutput(), "");
    EXPECT_EQ(PointMismatch(d.m_points, 13, 12, DepthOf), "");
    EXPECT_EQ(ModelMismatch(d, saved.bmp, kLoadGridEnd, false), "");
    EXPECT_EQ(s.w.host.WindowTitle(), "face1.bmp - Vornel");
    EXPECT_EQ(d.m_strSourcePath, saved.dir.File("face1.bmp"));
    EXPECT_EQ(d.m_strModelPath, saved.dir.File("face1.vmz"));
    EXPECT_EQ(d.m_strImageName, "") << "the image name is not changed";
    EXPECT_EQ(s.w.host.Fields().width, 13);
    EXPECT_EQ(s.w.host.Fields().height, 12);
    // 13 pixels of 3 bytes make 39, and bitmap rows are filled up to a multiple of 4, hence one
    // byte.
    EXPECT_EQ(d.m_nRowPad, 1);
    EXPECT_EQ(d.m_bImageLoaded, 1);
    for (int id : {ids::kSaveModelAs, ids::kSaveModel, ids::kSaveImageAs, ids::kSwapImage})
        EXPECT_TRUE(s.w->IsMenuItemEnabled(id)) << id;
    // No reset: the turn, the tool and the grid state stay as they were.
    EXPECT_EQ(d.m_nAngleH, 30);
    EXPECT_EQ(d.m_nAngleV, -10);
    EXPECT_EQ(d.m_nToolMode, 1);
    EXPECT_EQ(s.w.host.Fields().mode, "高低");
    EXPECT_FALSE(s.w->IsButtonEnabled(ids::kRemoveGrid));
    EXPECT_FALSE(s.w.host.LastDialog().save);
}

TEST(OpenModel, AHalfLengthFileShapesOnlyTheLowerHalf) {
    SavedModel saved;
    std::filesystem::resize_file(saved.dir.File("face1.vmz"), 12u * 13 * 6);
    IoSession s;
    s.Run(ids::kOpenModel, saved.dir.File("face1.vmz"));
    // The lower six picture rows are stored first.
    auto lowerHalfOnly = [](int i) { return i < 13 * 6 ? DepthOf(i) : 0.0f; };
    // Column and row are checked for all 156 points although the cut file has records for only the
    // first 78: the others keep their place in the grid at depth 0. The unary plus turns the
    // lambda into the function pointer PointMismatch takes.
    EXPECT_EQ(PointMismatch(s.w->m_points, 13, 12, +lowerHalfOnly), "");
}

TEST(SavingAnOpenedModel, UnderItsOwnNameCopiesNothingAndUnderANewNameCopiesTheCompanion) {
    SavedModel saved;
    IoSession s;
    const std::string companion = saved.dir.File("face1.bmp");
    s.Run(ids::kOpenModel, saved.dir.File("face1.vmz"));
    const ino_t inode = InodeOf(companion);

    // The opened model's source is face1.bmp, which is also the companion this name leads to, so
    // source and target are one file.
    s.Run(ids::kSaveModelAs, saved.dir.File("face1.vmz"));
    EXPECT_EQ(InodeOf(companion), inode) << "a copy would have replaced the file";
    EXPECT_EQ(TempDir::Read(companion), saved.bmp.Bytes());

    s.Run(ids::kSaveModelAs, saved.dir.File("face2.vmz"));
    EXPECT_EQ(TempDir::Read(saved.dir.File("face2.bmp")), TempDir::Read(companion));
    EXPECT_EQ(TempDir::Read(saved.dir.File("face2.vmz")),
              TempDir::Read(saved.dir.File("face1.vmz")));
    EXPECT_EQ(s.w.TakeOutput(), "");
}

TEST(SaveModel, AfterASwapRewritesOnlyThePoints) {
    SavedModel s;
    const BmpBuilder other = OtherPicture(13, 12);
    // Same 13 x 12 size but its own colours, so a companion rewritten from the swapped picture
    // would no longer match s.bmp.
    s.Run(ids::kSwapImage, s.Bmp("other.bmp", other));
    for (int i = 0; i < 13 * 12; ++i) s.w->m_points[i].x = 7.0f;
    s.w->SendCommand(ids::kSaveModel);
    EXPECT_EQ(s.w.TakeOutput(), "");

    auto seven = [](int) { return 7.0f; };
    EXPECT_EQ(
        PointMismatch(DecodeModel(TempDir::Read(s.dir.File("face1.vmz"))).data(), 13, 12, +seven),
        "");
    EXPECT_EQ(TempDir::Read(s.dir.File("face1.bmp")), s.bmp.Bytes()) << "companion untouched";

    IoSession reopened;
    reopened.Run(ids::kOpenModel, s.dir.File("face1.vmz"));
    EXPECT_EQ(ModelMismatch(*reopened.w.dlg, s.bmp, kLoadGridEnd, false), "");
}

TEST(OpenModel, RefusesBeforeAnythingChanges) {
    // printed is the whole expected output except for file errors: their path is known only once
    // the loop has made its session, so COMPANION and MODEL just mark which path to expect.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> model;      // empty: no model file
        std::vector<std::uint8_t> companion;  // empty: no companion file
        std::string printed;                  // a file error names its path
    };
    BmpBuilder eightBit = Picture(13, 12);
    eightBit.bitsPerPixel = 8;
    std::vector<std::uint8_t> truncated = Picture(13, 12).Bytes();
    truncated.resize(truncated.size() - 3);
    const std::vector<std::uint8_t> records(12 * 156, 0x40);  // every value 3.0078125
    // The last record's depth is not a number, or far beyond any relief.
    std::vector<std::uint8_t> notANumber = records;
    // The last of 156 records starts at byte 12 * 155 = 1860, with its depth first and the low
    // byte first. Setting bytes 2 and 3 gives 0x7FC04040: all exponent bits on and a fraction that
    // is not zero, a quiet NaN. Its place shows that the check reaches the end of the file.
    notANumber[12 * 155 + 3] = 0x7F;
    notANumber[12 * 155 + 2] = 0xC0;
    // A file cut inside its last record, after that record's depth.
    std::vector<std::uint8_t> cutNotANumber(notANumber.begin(), notANumber.end() - 6);
    std::vector<std::uint8_t> huge = records;
    huge[12 * 155 + 11] = 0x7A;  // the row: about 1.7e35
    // The size cases lie one step beyond the limits. When both files are missing, the companion's
    // error is the one that must be reported.
    const Case cases[] = {
        {"companion too wide", records, Picture(131, 2).Bytes(), kTooLarge},
        {"companion too high", records, Picture(2, 151).Bytes(), kTooLarge},
        {"companion 8-bit", records, eightBit.Bytes(), kNot24Bit},
        {"companion truncated", records, truncated, kBroken},
        {"companion missing", records, {}, "file-error\tCOMPANION"},
        {"model missing", {}, Picture(13, 12).Bytes(), "file-error\tMODEL"},
        {"both missing", {}, {}, "file-error\tCOMPANION"},
        {"a depth that is not a number", notANumber, Picture(13, 12).Bytes(), kBrokenModel},
        {"a value far beyond any relief", huge, Picture(13, 12).Bytes(), kBrokenModel},
        {"a cut last record that is not a number", cutNotANumber, Picture(13, 12).Bytes(),
         kBrokenModel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedModel s;
        s.w->m_nAngleH = 20;
        s.w.TakeOutput();
        const std::string model = s.dir.File("next.vmz");
        const std::string companion = s.dir.File("next.bmp");
        if (!c.model.empty()) s.dir.Write("next.vmz", c.model);
        if (!c.companion.empty()) s.dir.Write("next.bmp", c.companion);
        const WindowSnapshot before(s);

        s.Run(ids::kOpenModel, model);

        std::string printed = s.w.TakeOutput();
        // rfind with position 0 matches only at the start, so this checks the text up to the tab
        // after the path and leaves the system's wording after it open.
        if (c.printed == "file-error\tCOMPANION")
            EXPECT_EQ(printed.rfind("file-error\t" + companion + "\t", 0), 0u) << printed;
        else if (c.printed == "file-error\tMODEL")
            EXPECT_EQ(printed.rfind("file-error\t" + model + "\t", 0), 0u) << printed;
        else
            EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(WindowSnapshot(s), before);
        EXPECT_EQ(s.w->m_strModelPath, s.dir.File("face1.vmz"));
    }
}

TEST(SavingFiles, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    // Model and companion copy each hit the limit in turn; the export's
    // copy is checked with the export.
    {
        SCOPED_TRACE("model file");
        IoSession s;
        s.Open(s.Bmp("big.bmp", Picture(130, 150)));
        const std::string model = s.dir.Write("big.vmz", {'o', 'l', 'd'});
        const std::vector<std::string> files = FolderEntries(s.dir.Path());
        {
            FileSizeLimit limit(100000);
            s.Run(ids::kSaveModelAs, model);
        }
        EXPECT_EQ(s.w.TakeOutput().rfind("file-error\t" + model + "\t", 0), 0u);
        EXPECT_EQ(TempDir::Read(model), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
        EXPECT_EQ(FolderEntries(s.dir.Path()), files);
        EXPECT_FALSE(s.w->IsMenuItemEnabled(ids::kSaveModel));
    }
    {
        SCOPED_TRACE("companion copy");
        IoSession s;
        BmpBuilder bulky = Picture(7, 5);
        bulky.pixelOffset = 3000;  // a file far longer than its 420-byte model
        s.Open(s.Bmp("bulky.bmp", bulky));
        const std::string companion = s.dir.Write("c.bmp", {'o', 'l', 'd'});
        {
            // The limit lies between the two sizes: the 420-byte model gets through, the copy with
            // its pixels at offset 3000 does not.
            FileSizeLimit limit(2000);
            s.Run(ids::kSaveModelAs, s.dir.File("c.vmz"));
        }
        EXPECT_EQ(s.w.TakeOutput().rfind("file-error\t" + companion + "\t", 0), 0u);
        EXPECT_EQ(TempDir::Read(companion), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
        // The model is complete and stays in the folder, although the save as a whole failed and
        // Save remains off.
        EXPECT_EQ(std::filesystem::file_size(s.dir.File("c.vmz")), 420u);
        EXPECT_EQ(FolderEntries(s.dir.Path()),
                  (std::vector<std::string>{"bulky.bmp", "c.bmp", "c.vmz", "program"}));
        EXPECT_FALSE(s.w->IsMenuItemEnabled(ids::kSaveModel));
    }
}
