// vornel-cli shape through its entry point, and the window-script line: exit
// statuses and messages, nothing written on failure, the model and companion
// written on success, undo and redo byte for byte.
#include "cli/shape_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include <QImage>

#include "cli/play_command.h"
#include "cli/prepare_command.h"
#include "io/io_session.h"
#include "tests/face/face_sample.h"
#include "tests/support/photo_files.h"

namespace {

constexpr char kPoints101[] =
    "left-eye 36 52\nright-eye 60 53\nnose-tip 48 66\nmouth-left 34 73\nmouth-right 59 74\n"
    "chin 45 95\n";

// What one run gave. The two streams are kept apart so that a test can require one to be empty
// while it looks into the other.
struct ShapeRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command inside the test process, so variables set with setenv reach it and its process
// id is the test's own. The braces fill ShapeRun in the order of its fields.
ShapeRun Shape(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunShapeCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// Sets the landmark model's variable for one test.
struct ModelVariable {
    explicit ModelVariable(const std::string& path) {
        setenv("VORNEL_FACE_MODEL", path.c_str(), 1);
    }
    // The variable belongs to the whole process, so the object must live as long as the runs it is
    // meant for. Removing it here also covers a test that a failed ASSERT leaves early.
    ~ModelVariable() { unsetenv("VORNEL_FACE_MODEL"); }
};

std::string Sample(const char* name) { return std::string(VORNEL_SOURCE_DIR) + "/samples/" + name; }

// Turns the first literal of a sum into a std::string: two bare literals cannot be joined with +.
std::string Text(const std::string& text) { return text; }

// The names in the directory, not the files' contents. A directory is iterated in no fixed order,
// so the names are sorted; otherwise two listings of the same files might compare unequal.
std::vector<std::string> Listing(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShapeCommand, RefusesAndWritesNothing) {
    TempDir dir;
    const std::string face = Sample("face-101x117.bmp");
    const auto write = [&](const char* name, const std::string& text) {
        return dir.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    const std::string good = write("good.txt", kPoints101);
    const std::string unknown = write("unknown.txt", std::string(kPoints101) + "ear 1 1\n");
    const std::string repeated = write("repeated.txt", std::string(kPoints101) + "chin 45 96\n");
    const std::string missing = write("missing.txt", "left-eye 36 52\nright-eye 60 53\n");
    const std::string notNumber = write("nan.txt", Text("left-eye 36 x\n") + "right-eye 60 53\n");
    // Columns of a bitmap 101 pixels wide run from 0 to 100, so mouth-right at 101 is the first
    // whole column past the edge.
    const std::string outside =
        write("outside.txt", Text("left-eye 36 52\nright-eye 60 53\nnose-tip 48 66\n") +
                                 "mouth-left 34 73\nmouth-right 101 74\nchin 45 95\n");
    // The eyes are one column and one row apart, a distance of about 1.41 pixels, under the limit
    // of 2.
    const std::string close =
        write("close.txt", Text("left-eye 36 52\nright-eye 37 53\nnose-tip 48 66\n") +
                               "mouth-left 34 73\nmouth-right 59 74\nchin 45 95\n");
    const std::string damaged = write("damaged.dat", std::string(4000, 'x'));
    // A bitmap cut inside its header: a picture's start, and no picture.
    std::vector<std::uint8_t> cut = Picture(131, 10).Bytes();
    // The file header of a bitmap takes 14 bytes, so 20 bytes end within the header that follows
    // it, before any pixel.
    cut.resize(20);
    const std::string refused = dir.Write("refused.bmp", cut);
    const std::string notPicture = write("text.jpg", "no picture\n");
    // Models beside the 101 x 117 sample face: 11817 points of 12 bytes.
    const auto model = [&](const char* name, std::size_t bytes) {
        // A model file is read with the bitmap of the same name beside it. The bitmap's size sets
        // how many points are expected: 101 * 117 = 11817.
        std::filesystem::copy_file(face, dir.File(std::string(name) + ".bmp"));
        return dir.Write(std::string(name) + ".vmz", std::vector<std::uint8_t>(bytes));
    };
    // 1397 bytes: 116 whole records and 5 bytes of the next. The message must count whole records,
    // so it says 116.
    const std::string shortModel = model("short", 116 * 12 + 5);
    const std::string emptyModel = model("empty", 0);
    // An even grey picture, valid as a bitmap but with no face to find. It is used after the
    // table, where the landmark model is needed. The lambda is called on the spot so that the
    // builder can be adjusted within the expression.
    const std::string blank = dir.Write("blank.bmp", [] {
        BmpBuilder bmp = Picture(60, 70);
        bmp.color = [](int, int) { return std::vector<std::uint8_t>{128, 128, 128}; };
        return bmp.Bytes();
    }());
    const std::string out = dir.File("out.vmz");
    // The message is a part to be found in the error text, not the whole of it. Entries that end
    // in a colon and a space leave the system's own reason open, since its wording may vary.
    struct Case {
        std::vector<std::string> args;
        std::string model;  // VORNEL_FACE_MODEL; empty: the installed one
        int status;
        std::string message;
    };
    // This file is never created. Cases that use it and still fail with a message of their own
    // show that their check does not depend on a landmark model.
    const std::string none = dir.File("no-model.dat");
    // Status 2 stands for bad arguments and for points files whose content is wrong; status 1 for
    // files that cannot be read or written, models that are too short and a landmark model that is
    // absent or damaged. So a points file with an unknown name gives 2, and one that does not
    // exist gives 1.
    const Case cases[] = {
        {{face}, none, 2, "vornel-cli shape: INPUT and OUTPUT are needed\n"},
        {{face, out, "--eyes"}, none, 2, "vornel-cli shape: unknown option --eyes\n"},
        {{face, out, "--depth", "0.04"}, none, 2, "--depth must lie between 0.05 and 1: 0.04\n"},
        {{face, out, "--depth", "1.01"}, none, 2, "--depth must lie between 0.05 and 1: 1.01\n"},
        {{face, out, "--depth=deep"}, none, 2, "--depth needs a number: deep\n"},
        {{face, out, "--outline", "square"}, none, 2, "--outline must be person or oval: square\n"},
        {{face, out, "--outline"}, none, 2, "--outline needs a value\n"},
        {{face, out, "--detail", "-0.1"}, none, 2, "--detail must lie between 0 and 1: -0.1\n"},
        {{face, out, "--detail=1.5"}, none, 2, "--detail must lie between 0 and 1: 1.5\n"},
        {{face, out, "--detail", "much"}, none, 2, "--detail needs a number: much\n"},
        {{face, out, "--points"}, none, 2, "--points needs a value\n"},
        {{face, out, "--points", unknown},
         none,
         2,
         "unknown.txt: line 7: unknown point name: ear\n"},
        {{face, out, "--points", repeated},
         none,
         2,
         "repeated.txt: line 7: repeated point: chin\n"},
        {{face, out, "--points", missing}, none, 2, "missing.txt: missing point: nose-tip\n"},
        {{face, out, "--points", notNumber}, none, 2, "nan.txt: line 1: not a number: x\n"},
        {{face, out, "--points", outside},
         none,
         2,
         "outside.txt: mouth-right lies outside the 101 x 117 bitmap\n"},
        {{face, out, "--points", close},
         none,
         2,
         "close.txt: the eyes are less than 2 pixels apart\n"},
        {{face, out, "--points", dir.File("gone.txt")},
         none,
         1,
         "vornel-cli: cannot read " + dir.File("gone.txt") + ": "},
        {{dir.File("gone.bmp"), out, "--points", good},
         none,
         1,
         "vornel-cli: cannot open " + dir.File("gone.bmp") + ": "},
        {{refused, out, "--points", good},
         none,
         1,
         "vornel-cli: cannot read " + refused + ": the picture is damaged or cut short\n"},
        {{notPicture, out}, none, 1, "vornel-cli: cannot read " + notPicture + ": not a picture"},
        {{shortModel, out}, none, 1, "vornel-cli: " + shortModel + " holds 116 of 11817 points\n"},
        {{emptyModel, out}, none, 1, "vornel-cli: " + emptyModel + " holds 0 of 11817 points\n"},
        {{face, out},
         none,
         1,
         "vornel-cli: no face landmark model at " + none +
             "; give the six points with --points FILE\n"},
        {{face, out},
         damaged,
         1,
         "vornel-cli: damaged model file " + damaged +
             "; give the six points with --points FILE\n"},
        {{face, dir.File("no/such/out.vmz"), "--points", good},
         none,
         1,
         "vornel-cli: cannot write " + dir.File("no/such/out.vmz") + ": "},
        {{face, dir.File("out.bmp"), "--points", good}, none, 1, "vornel-cli: cannot write "},
    };
    // Taken once all input files are in place. One listing serves the whole table because no case
    // may add or remove a file; a case that leaves one behind makes the cases after it fail too.
    const std::vector<std::string> before = Listing(dir);
    for (const Case& c : cases) {
        // Lives for one round of the loop, so the variable is removed before the next case sets
        // its own.
        const ModelVariable variable(c.model);
        const ShapeRun run = Shape(c.args);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Listing(dir), before) << c.message;
    }
    // The loop's variable is gone by now, so this run looks for the installed landmark model. Its
    // error text is compared whole.
    if (LandmarkModelPresent()) {
        const ShapeRun run = Shape({blank, out});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "vornel-cli: no face found in " + blank +
                               "; give the six points with --points FILE\n");
        EXPECT_EQ(Listing(dir), before);
    }
}

// Points out of the face's order (on one line, crossed, swapped) would fold
// the mean face over itself: refused like any bad points file, naming the
// markers at fault.
TEST(ShapeCommand, RefusesPointsThatFoldTheFace) {
    TempDir dir;
    // The name serves twice: the points file is written under it, and the message must contain it
    // followed by a colon. Each marker in the list has to appear in the message; others may appear
    // too.
    struct Case {
        const char* name;
        const char* points;
        std::vector<std::string> named;  // the markers the message names
    };
    // All six names are present and inside the bitmap in each case, so only their arrangement is
    // at fault. For example, the chin at row 70 is above the mouth corners at 73 and 74, and the
    // nose tip at row 80 is below them.
    const Case cases[] = {
        {"on-a-line.txt",
         "left-eye 30 60\nright-eye 40 60\nnose-tip 50 60\nmouth-left 60 60\n"
         "mouth-right 70 60\nchin 80 60\n",
         {"nose-tip"}},
        {"down-a-line.txt",
         "left-eye 50 30\nright-eye 50.5 40\nnose-tip 51 50\nmouth-left 51.5 60\n"
         "mouth-right 52 70\nchin 52.5 80\n",
         {"left-eye", "right-eye"}},
        {"eyes-swapped.txt",
         "left-eye 60 53\nright-eye 36 52\nnose-tip 48 66\nmouth-left 34 73\n"
         "mouth-right 59 74\nchin 45 95\n",
         {"left-eye", "right-eye"}},
        {"mouth-crossed.txt",
         "left-eye 36 52\nright-eye 60 53\nnose-tip 48 66\nmouth-left 59 74\n"
         "mouth-right 34 73\nchin 45 95\n",
         {"mouth-left", "mouth-right"}},
        {"chin-above-mouth.txt",
         "left-eye 36 52\nright-eye 60 53\nnose-tip 48 66\nmouth-left 34 73\n"
         "mouth-right 59 74\nchin 45 70\n",
         {"chin"}},
        {"mouth-above-nose.txt",
         "left-eye 36 52\nright-eye 60 53\nnose-tip 48 80\nmouth-left 34 73\n"
         "mouth-right 59 74\nchin 45 95\n",
         {"nose-tip", "mouth-left"}},
    };
    for (const Case& c : cases) {
        const std::string text = c.points;
        const std::string points =
            dir.Write(c.name, std::vector<std::uint8_t>(text.begin(), text.end()));
        // Listed anew for each case, after its points file is written, because that file adds a
        // name to the directory.
        const std::vector<std::string> before = Listing(dir);
        const ShapeRun run =
            Shape({Sample("face-101x117.bmp"), dir.File("out.vmz"), "--points", points});
        EXPECT_EQ(run.status, 2) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(std::string(c.name) + ": "), std::string::npos) << run.err;
        for (const std::string& marker : c.named)
            EXPECT_NE(run.err.find(marker), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(Listing(dir), before) << c.name;
    }
}

TEST(ShapeCommand, PointsAloneShapeAndSaveTheModelWithItsCompanion) {
    TempDir dir;
    // With no landmark model to be had, status 0 shows that given points are enough.
    const ModelVariable variable("/nonexistent");
    // One less than sizeof leaves out the literal's closing zero byte, which would otherwise end
    // up in the points file.
    const std::string points = dir.Write(
        "p.txt", std::vector<std::uint8_t>(kPoints101, kPoints101 + sizeof kPoints101 - 1));
    const ShapeRun run = Shape({Sample("face-101x117.bmp"), dir.File("out.vmz"), "--points", points,
                                "--depth", "0.5", "--print-points"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Printed in the format of a points file, with two decimals: 36 comes out as 36.00. Later
    // tests rely on this and feed the output back through --points.
    EXPECT_EQ(run.out,
              "left-eye 36.00 52.00\nright-eye 60.00 53.00\nnose-tip 48.00 66.00\n"
              "mouth-left 34.00 73.00\nmouth-right 59.00 74.00\nchin 45.00 95.00\n");
    // The companion takes the model's name with the ending .bmp, and for a bitmap input it equals
    // the input byte for byte.
    EXPECT_EQ(TempDir::Read(dir.File("out.bmp")), TempDir::Read(Sample("face-101x117.bmp")));
    // The model holds the face's depths: its highest record is at the nose tip.
    const std::vector<std::uint8_t> model = TempDir::Read(dir.File("out.vmz"));
    // 11817 records of 12 bytes, 141804 in all. The loop below reads whole records, so a wrong
    // size has to end the test here.
    ASSERT_EQ(model.size(), 101u * 117 * 12);
    // Starts below zero so that a record of depth 0 can already be taken. The strict comparison
    // below keeps the first of several equally high records.
    float highest = -1;
    float column = -1, row = -1;
    for (std::size_t i = 0; i < model.size(); i += 12) {
        float record[3];
        // A record is three floats: depth, column, row. They are copied out because a byte vector
        // does not promise a float's alignment. Since each record carries its own place, the
        // search needs no knowledge of the order in which records are stored.
        std::memcpy(record, &model[i], sizeof record);
        if (record[0] > highest) highest = record[0], column = record[1], row = record[2];
    }
    EXPECT_NEAR(column, 48, 1);
    EXPECT_NEAR(row, 66, 1);
    // Reopened as a model it shapes again.
    const ShapeRun again = Shape({dir.File("out.vmz"), dir.File("again.vmz"), "--points", points});
    EXPECT_EQ(again.status, 0) << again.err;
}

TEST(ShapeCommand, FoundFaceGivesTheFoundPoints) {
    if (!LandmarkModelPresent()) GTEST_SKIP() << "no landmark model installed";
    TempDir dir;
    const ShapeRun run = Shape({Sample("face-130x150.bmp"), dir.File("out.vmz"), "--print-points"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The printed points go into a file unchanged, which works because nothing else is written to
    // the output stream.
    const std::string points =
        dir.Write("p.txt", std::vector<std::uint8_t>(run.out.begin(), run.out.end()));
    // The printed points shape the same relief without the model, to the print's rounding.
    const ModelVariable variable("/nonexistent");
    EXPECT_EQ(Shape({Sample("face-130x150.bmp"), dir.File("again.vmz"), "--points", points}).status,
              0);
}

// The depths of a model file, in its order.
std::vector<float> ModelDepths(const std::string& path) {
    const std::vector<std::uint8_t> model = TempDir::Read(path);
    // The depth is the first 4 of each record's 12 bytes. The division drops an incomplete record
    // at the end.
    std::vector<float> depths(model.size() / 12);
    for (std::size_t i = 0; i < depths.size(); ++i) std::memcpy(&depths[i], &model[12 * i], 4);
    return depths;
}

// Compares up to the end of the shorter list, so models of different sizes are not told apart
// here, and an empty list gives 0.
float LargestDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

// Given points place the person's own face: at the points it was found with
// it is the relief found; without the face-mesh network the average face is
// used instead, with a message.
TEST(ShapeCommand, PointsPlaceThePersonsOwnFaceAndTheAverageFaceStandsIn) {
    if (!LandmarkModelPresent()) GTEST_SKIP() << "no landmark model installed";
    TempDir dir;
    const std::string face = Sample("face-130x150.bmp");
    // Detail is 0 in each run of this test, so the runs differ only in where the points and the
    // face's shape come from.
    const ShapeRun found = Shape({face, dir.File("found.vmz"), "--print-points", "--detail", "0"});
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.err, "");
    const std::string points =
        dir.Write("p.txt", std::vector<std::uint8_t>(found.out.begin(), found.out.end()));
    ASSERT_EQ(Shape({face, dir.File("placed.vmz"), "--points", points, "--detail", "0"}).status, 0);
    const std::vector<float> own = ModelDepths(dir.File("found.vmz"));
    // The largest depth is the scale for both limits. Were it 40, the placed face could differ by
    // less than 0.4, while the average face must differ by more than 2 somewhere, five times as
    // much.
    const float height = *std::max_element(own.begin(), own.end());
    // The same face, to the points' printed hundredths of a pixel.
    EXPECT_LT(LargestDifference(ModelDepths(dir.File("placed.vmz")), own), 0.01f * height);

    // Points the face-mesh network at a file that does not exist. No ASSERT may stand between here
    // and the unsetenv, since leaving the test early would keep the variable set for the tests
    // after it.
    setenv("VORNEL_FACE_MESH_MODEL", dir.File("none.onnx").c_str(), 1);
    const ShapeRun average =
        Shape({face, dir.File("average.vmz"), "--points", points, "--detail", "0"});
    const ShapeRun averageFound = Shape({face, dir.File("average-found.vmz"), "--detail", "0"});
    unsetenv("VORNEL_FACE_MESH_MODEL");
    // With given points and with found ones alike, the missing network is no failure: the status
    // stays 0 and this one message is the whole error text.
    for (const ShapeRun& run : {average, averageFound}) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "vornel-cli: network file missing: " + dir.File("none.onnx") +
                               "; the average face is used\n");
    }
    // Another face's shape: it differs from the person's by more than the rounding.
    EXPECT_GT(LargestDifference(ModelDepths(dir.File("average.vmz")), own), 0.05f * height);
}

TEST(ShapeCommand, APhotographIsFramedAsPrepareFramesItThenShaped) {
    if (!LandmarkModelPresent()) GTEST_SKIP() << "no landmark model installed";
    // The sample face three times enlarged, off-centre on a wide grey picture.
    TempDir dir;
    const QImage sample(QString::fromStdString(Sample("face-130x150.bmp")));
    ASSERT_FALSE(sample.isNull());
    // The enlarged face covers 390 x 450 pixels, columns 520 to 909 and rows 60 to 509. Its middle
    // is near column 715, well right of the picture's middle at 500.
    constexpr int kFactor = 3, kLeft = 520, kTop = 60;
    const QImage photo = photo_files::Painted(1000, 560, [&](int x, int y) {
        const int column = (x - kLeft) / kFactor, row = (y - kTop) / kFactor;
        // The first two tests are needed because integer division rounds towards zero: x = 518
        // gives (518 - 520) / 3 = 0, which would pass for the sample's first column. The sample is
        // read only when all four hold, so never outside its bounds.
        const bool onFace = x >= kLeft && y >= kTop && column < sample.width() &&
                            row < sample.height();
        return onFace ? sample.pixel(column, row) : qRgb(120, 130, 140);
    });
    const QByteArray png = photo_files::Encoded(photo, "PNG");
    const std::string photoPath = dir.Write("photo.png", {png.begin(), png.end()});

    const ShapeRun run = Shape({photoPath, dir.File("out.vmz")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The companion is the face bitmap prepare makes; the model has its points.
    std::ostringstream out, err;
    // Prepare runs on the same photograph, and its bitmap is the yardstick for the companion
    // below.
    ASSERT_EQ(RunPrepareCommand({photoPath, dir.File("prepared.bmp")}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "130x150\n");
    EXPECT_EQ(TempDir::Read(dir.File("out.bmp")), TempDir::Read(dir.File("prepared.bmp")));
    EXPECT_EQ(TempDir::Read(dir.File("out.vmz")).size(), 130u * 150 * 12);
    // No scratch bitmap is left behind.
    const std::string scratch = "vornel-face-" + std::to_string(getpid()) + "-";
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(scratch)) << entry.path();
}

TEST(ShapeScript, UndoGivesTheModelBackByteForByte) {
    TempDir dir;
    const std::string points = dir.Write(
        "p.txt", std::vector<std::uint8_t>(kPoints101, kPoints101 + sizeof kPoints101 - 1));
    // An answer line comes before the command that uses it: here the path of the picture to open,
    // and in save below the name of the file to write.
    std::string script = "answer " + Sample("face-101x117.bmp") + "\ncommand 32772\n";
    // A raise first, so the relief before is not flat.
    script += "command 1038\nclick 150 40\nclick 220 42\nclick 185 70\n";
    // Each save goes to a file of its own, so all the states can be compared after the script has
    // ended.
    const auto save = [&](const char* name) {
        return "answer " + dir.File(name) + "\ncommand 32777\n";
    };
    // One shape line must be one step of undo: a single undo leads back to the raised relief, a
    // single redo to the shaped one. The last shape line has another depth and writes its options
    // with an equals sign, so both spellings are tried.
    script += save("before.vmz") + "shape --points " + points + " --depth 0.6\n" +
              save("shaped.vmz") + "undo\n" + save("undone.vmz") + "redo\n" + save("redone.vmz") +
              "shape --depth=0.3 --points=" + points + "\n" + save("again.vmz");
    const std::string path =
        dir.Write("s.play", std::vector<std::uint8_t>(script.begin(), script.end()));
    std::ostringstream out, err;
    ASSERT_EQ(RunPlayCommand({path}, out, err), 0) << err.str();
    // Messages the window shows are written to this stream, so an empty one means that none came
    // up.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(TempDir::Read(dir.File("undone.vmz")), TempDir::Read(dir.File("before.vmz")));
    EXPECT_EQ(TempDir::Read(dir.File("redone.vmz")), TempDir::Read(dir.File("shaped.vmz")));
    // Without these two the comparisons above would prove little: if shape changed nothing, all
    // the saved files would be equal anyway.
    EXPECT_NE(TempDir::Read(dir.File("shaped.vmz")), TempDir::Read(dir.File("before.vmz")));
    EXPECT_NE(TempDir::Read(dir.File("again.vmz")), TempDir::Read(dir.File("shaped.vmz")));
}

TEST(ShapeScript, MessagesAndInvalidLines) {
    TempDir dir;
    const ModelVariable variable("/nonexistent");
    const std::string open = "answer " + Sample("face-101x117.bmp") + "\ncommand 32772\n";
    // The 117 rows run from 0 to 116, so the chin at 117 is just past the bottom edge.
    const std::string outside = dir.Write("o.txt", [] {
        const std::string t =
            "left-eye 36 52\nright-eye 60 53\nnose-tip 48 66\nmouth-left 34 73\n"
            "mouth-right 59 74\nchin 45 117\n";
        return std::vector<std::uint8_t>(t.begin(), t.end());
    }());
    struct Case {
        std::string script;
        int status;
        std::string out;
        std::string err;
    };
    // What the window tells its user, such as no picture being open, goes to the output and leaves
    // the status at 0. A line that is wrong in itself ends the script with status 2 and an error
    // naming the line. That holds for an unreadable points file too, where the shape command alone
    // gives 1.
    const Case cases[] = {
        {"shape\n", 0, "message\t顔の形を付ける\t画像が開かれていません\n", ""},
        {open + "shape\n", 0, "message\t顔の形を付ける\t顔の特徴点のモデルがありません\n", ""},
        {open + "shape --depth 2\n", 2, "", "line 3: --depth must lie between 0.05 and 1: 2\n"},
        {open + "shape --points\n", 2, "", "line 3: --points needs a value\n"},
        {open + "shape --outline egg\n", 2, "", "line 3: --outline must be person or oval: egg\n"},
        {open + "shape --detail 2\n", 2, "", "line 3: --detail must lie between 0 and 1: 2\n"},
        {open + "shape extra\n", 2, "", "line 3: unexpected argument extra\n"},
        {open + "shape --points " + dir.File("gone.txt") + "\n", 2, "", "line 3: cannot read "},
        {open + "shape --points " + outside + "\n", 2, "",
         "line 3: " + outside + ": chin lies outside the 101 x 117 bitmap\n"},
    };
    for (const Case& c : cases) {
        const std::string path =
            dir.Write("s.play", std::vector<std::uint8_t>(c.script.begin(), c.script.end()));
        std::ostringstream out, err;
        EXPECT_EQ(RunPlayCommand({path}, out, err), c.status) << c.script;
        EXPECT_EQ(out.str(), c.out);
        // Compared only as far as the expected text goes, because the path and the system's reason
        // follow "cannot read".
        EXPECT_EQ(err.str().substr(0, c.err.size()), c.err);
    }
}

}  // namespace
