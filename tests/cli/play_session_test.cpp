// vornel-cli play, run as a user runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/bmp_builder.h"
#include "support/temp_dir.h"

namespace {

// The status is the exit code of the run, or -1 when the process did not exit by itself, as after
// a signal.
struct PlayRun {
    int status;
    std::string out;
};

// Runs vornel-cli play on script text; stderr goes to err.txt in the folder.
PlayRun Play(const TempDir& dir, const std::string& script, const std::string& extra = "") {
    // The script and err.txt have fixed names, so a second Play in the same folder overwrites
    // both. A test that needs err.txt must read it before its next Play.
    const std::string scriptPath = dir.File("script.txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the command below reads it. Binary mode and the string's own length keep NUL
    // and other odd bytes as given.
    std::ofstream(scriptPath, std::ios::binary) << script;
    // Changing into the folder first lets scripts use bare file names, and the messages then show
    // those same bare names. The extra text is appended unquoted, so it may hold several arguments
    // and needs its own leading space.
    const std::string command = std::string("cd '") + dir.Path() + "' && '" + VORNEL_CLI +
                                "' play script.txt" + extra + " 2>err.txt";
    PlayRun run{0, ""};
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    // The pipe is read to its end before pclose, so output longer than the pipe can hold does not
    // block the child. Only the bytes just read are appended, since the last block is usually
    // shorter than the buffer.
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code. The shell passes on the code of its last
    // command, so a run ended with 2 arrives here as 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Only the size is set; depth, pixels and the other header fields keep the defaults of BmpBuilder.
std::vector<std::uint8_t> BmpBytes(int width, int height) {
    BmpBuilder bmp;
    bmp.width = width;
    bmp.height = height;
    return bmp.Bytes();
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The adjacent literals join into one JSON line without a newline at its end, which callers add.
// The comparison is of whole text, so a new key or a changed key order in the state output has to
// be followed here.
const std::string kStartState =
    R"({"title":"Vornel","width":0,"height":0,"angleH":0,"angleV":0,"step":5,"mode":"","prompt":"",)"
    R"("menu":{"32772":true,"32778":true,"32780":false,"32777":false,"32773":false,"32781":false},)"
    R"("grid":{"1042":true,"1043":true},"internal":{"clickPhase":0,"toolMode":0,"clickCount":0,)"
    R"("imageLoaded":0,"gridOff":0,"pointCount":0,"paintCount":0,"paintSnapshot":0}})";

}  // namespace

// The script ends with a state line, yet the expected output ends with "close": nothing more is
// printed after it, and the status is still 0. The cancel line stands before command 32772 where
// other scripts put an answer line, so the file question is declined and no image is opened.
TEST(PlaySession, StartStateAndTheActionsOfAnEmptyWindow) {
    TempDir dir;
    const PlayRun run = Play(dir,
                             "# start\n"
                             "state\n"
                             "command 1035\n"
                             "command 1022\n"
                             "command 1046\n"
                             "command 1039\n"
                             "paint 2\n"
                             "tick\n"
                             "state\n"
                             "command 57670\n"
                             "command 16\n"
                             "cancel\n"
                             "command 32772\n"
                             "command 57665\n"
                             "state\n",
                             " --program-dir prog");
    // Against the start state the angles have become 5 and 1, the step 6 and toolMode 2, while
    // "paint 2" shows as a paintCount of 2. Width, height and imageLoaded stay 0 because no image
    // was opened.
    const std::string expected =
        kStartState + "\n" +
        R"({"title":"Vornel","width":0,"height":0,"angleH":5,"angleV":1,"step":6,)"
        R"("mode":"平均を付けます","prompt":"楕円の長い直径の端をクリックしてください",)"
        R"("menu":{"32772":true,"32778":true,"32780":false,"32777":false,"32773":false,"32781":false},)"
        R"("grid":{"1042":true,"1043":true},"internal":{"clickPhase":0,"toolMode":2,"clickCount":0,)"
        R"("imageLoaded":0,"gridOff":0,"pointCount":0,"paintCount":2,"paintSnapshot":2}})"
        "\n"
        "open\tprog/Tiemra.hlp\n"
        "about\n"
        "close\n";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
}

// The first state is printed and the second is not, so lines before the bad one take effect and
// the run stops there. The message must give the line's number, counted from 1.
TEST(PlaySession, AnInvalidLineStopsTheRunWithStatusTwo) {
    TempDir dir;
    const PlayRun run = Play(dir, "state\nclick 1\nstate\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, kStartState + "\n");
    EXPECT_NE(ReadText(dir.File("err.txt")).find("line 2"), std::string::npos);
}

// No image is opened first, so each dump has to consist of one byte value throughout.
TEST(PlaySession, DumpsFreshViewsInTheirClearColours) {
    TempDir dir;
    const PlayRun run = Play(dir, "dump front f.ppm\ndump side s.ppm\ndump top t.ppm\n");
    ASSERT_EQ(run.status, 0);
    struct Case {
        const char* file;
        const char* header;
        int pixels;
        unsigned char value;
    };
    // The front view has 131 * 151 = 19781 pixels, which makes 59343 colour bytes after a header
    // of 15, or 59358 bytes in the file. The pixel count leaves the header out.
    const Case cases[] = {{"f.ppm", "P6\n131 151\n255\n", 131 * 151, 192},
                          {"s.ppm", "P6\n261 151\n255\n", 261 * 151, 255},
                          {"t.ppm", "P6\n133 150\n255\n", 133 * 150, 255}};
    for (const Case& c : cases) {
        const std::string bytes = ReadText(dir.File(c.file));
        const std::string header = c.header;
        ASSERT_EQ(bytes.size(), header.size() + 3u * c.pixels) << c.file;
        EXPECT_EQ(bytes.substr(0, header.size()), header);
        // The search starts just behind the header and looks for a byte other than the clear
        // value, so npos means that all three channels of every pixel hold it. The cast is needed
        // because 192 and 255 must be compared as the char values the string stores.
        EXPECT_EQ(bytes.find_first_not_of(static_cast<char>(c.value), header.size()),
                  std::string::npos)
            << c.file;
    }
}

// An empty script is a valid run with status 0 and no output.
TEST(PlaySession, AnEmptyScriptDoesNothingAndABinaryOneStopsAtItsFirstLine) {
    TempDir dir;
    const PlayRun empty = Play(dir, "");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    // The length 7 counts one byte for \x7f, three letters and three control bytes. The literal is
    // split so that the E is not read as part of the hex escape. The NUL bytes follow separately
    // and must not cut the script short.
    const PlayRun binary = Play(dir, std::string("\x7f"
                                                 "ELF\x02\x01\x01",
                                                 7) +
                                         std::string(3, '\0') + "\n\xff\xfe state\n");
    EXPECT_EQ(binary.status, 2);
    EXPECT_EQ(binary.out, "");
    // With a start position of 0, rfind can only match at the very beginning, so this checks how
    // the message starts.
    EXPECT_EQ(ReadText(dir.File("err.txt")).rfind("line 1: ", 0), 0u);
}

TEST(PlaySession, ExportsWriteTheReliefOrSayWhyNot) {
    TempDir dir;
    dir.Write("face.bmp", BmpBytes(4, 3));
    dir.Write("thin.bmp", BmpBytes(1, 3));
    const PlayRun run = Play(dir,
                             "export nothing.stl\n"
                             "answer thin.bmp\n"
                             "command 32772\n"
                             "export thin.stl\n"
                             "export thin.png\n"
                             "answer face.bmp\n"
                             "command 32772\n"
                             "export face.3mf --width-mm 30\n"
                             "export face.obj --surface-only\n"
                             "export huge.stl --width-mm 10000 --cell 0.001\n"
                             "export missing/face.ply\n"
                             "state\n");
    EXPECT_EQ(run.status, 1);
    // Both triangle counts follow 12 N² + 30 N - 2, where N is the number of parts each of the 3 x
    // 2 squares between points is cut into per side. N = 644 gives 4976832 + 19320 - 2 = 4996150,
    // and N = 645 would give 5011648, over the limit. The suggested size is thus the smallest that
    // fits, to three decimals.
    EXPECT_EQ(run.out,
              "message\t3Dデータの書き出し\t画像が開かれていません\n"
              "message\t3Dデータの書き出し\t縦横２ピクセル以上の画像でないと立体にできません\n"
              // 4 x 3 points 10000 mm wide at 0.001 mm: N = 3333334; N = 644 fits
              // (4996150 triangles), cells of 3333.33 / 644 = 5.176 mm.
              "message\t3Dデータの書き出し\t三角形が133333486666690個になり、上限の5000000個を超"
              "えます。細かさを5.176 mm以上にしてください\n");
    EXPECT_EQ(ReadText(dir.File("err.txt")),
              "line 11: cannot write missing/face.ply: No such file or directory\n");
    // An image one pixel wide cannot become a relief but can still be written as PNG. The OBJ
    // export brings face.mtl and face.png with it.
    for (const char* written : {"thin.png", "face.3mf", "face.obj", "face.mtl", "face.png"})
        EXPECT_TRUE(std::filesystem::exists(dir.File(written))) << written;
    // The refused exports must not leave even an empty or partial file behind.
    for (const char* unwritten : {"nothing.stl", "thin.stl", "huge.stl"})
        EXPECT_FALSE(std::filesystem::exists(dir.File(unwritten))) << unwritten;
}

TEST(PlaySession, AnExportReplacesFilesThereOnlyWithOverwrite) {
    // keep.mtl is there: the OBJ export ends the run as a file that cannot
    // be written; with --overwrite all three are written.
    TempDir dir;
    dir.Write("face.bmp", BmpBytes(4, 3));
    // These bytes are no material file, so any write to keep.mtl changes them and is noticed by
    // the comparisons below.
    const std::vector<std::uint8_t> mine = {'m', 'i', 'n', 'e'};
    dir.Write("keep.mtl", mine);
    const std::string open = "answer face.bmp\ncommand 32772\n";
    // Only the companion keep.mtl is in the way, not the file named on the line. keep.obj must
    // still be absent afterwards, so the whole set has to be checked before its first file is
    // written.
    const PlayRun refused = Play(dir, open + "export keep.obj\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(ReadText(dir.File("err.txt")),
              "line 3: cannot write keep.mtl: the file exists (--overwrite replaces it)\n");
    EXPECT_EQ(TempDir::Read(dir.File("keep.mtl")), mine);
    EXPECT_FALSE(std::filesystem::exists(dir.File("keep.obj")));

    // Each Play is a new process and remembers no image, so the opening lines are sent again.
    // keep.mtl is still there from the first part.
    const PlayRun replaced = Play(dir, open + "export keep.obj --overwrite\n");
    EXPECT_EQ(replaced.status, 0) << ReadText(dir.File("err.txt"));
    EXPECT_NE(TempDir::Read(dir.File("keep.mtl")), mine);
    EXPECT_TRUE(std::filesystem::exists(dir.File("keep.png")));
}

// The relief is saved three times: after undo, after redo and in a separate run that never undid
// anything. Comparing the files byte for byte shows whether undo restores the opened state and
// redo the raised one. The undo and redo at the very start have no step to work on and must pass
// silently.
TEST(PlaySession, UndoAndRedoLinesTakeBackAndRedoTheLastStep) {
    TempDir dir;
    const std::string open =
        "answer " VORNEL_SOURCE_DIR "/samples/face-101x117.bmp\ncommand 32772\n";
    // The three clicks belong to the command before them, and together they must count as one
    // step, since a single undo takes them back.
    const std::string raise = "command 1038\nclick 150 60\nclick 220 62\nclick 185 45\n";
    // The answer has to come before the command, because the command asks for a file name and
    // takes the one already queued.
    const auto save = [](const char* model) {
        return std::string("answer ") + model + "\ncommand 32777\n";
    };
    std::string repeated;
    // Each pair ends on a redo, so 200 of them must leave the relief exactly as it was. An error
    // that grows with each round would show in redone.vmz.
    for (int i = 0; i < 200; ++i) repeated += "undo\nredo\n";
    const PlayRun run = Play(dir, "undo\nredo\n" + open + raise + "undo\n" + save("flat.vmz") +
                                      "redo\n" + repeated + save("redone.vmz"));
    // This run has no undo in it and supplies the file that the redone relief is measured against.
    const PlayRun direct = Play(dir, open + raise + save("raised.vmz"));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(direct.status, 0);
    EXPECT_EQ(run.out, "");

    // A flat relief as an open leaves it: depth 0 at each column and row,
    // bottom row first.
    std::ostringstream flat;
    // A point is three floats of 4 bytes, so the file has 117 * 101 * 12 = 141804 bytes. The first
    // point is (0, 0, 116) and the last is (0, 100, 0).
    for (int k = 0; k < 117; ++k)
        for (int c = 0; c < 101; ++c)
            for (float value : {0.0f, float(c), float(116 - k)})
                flat.write(reinterpret_cast<const char*>(&value), sizeof value);
    EXPECT_EQ(ReadText(dir.File("flat.vmz")), flat.str());
    const std::string raised = ReadText(dir.File("raised.vmz"));
    // Without this check the test would also pass if the clicks changed nothing, since all the
    // saved files would then be equal.
    EXPECT_NE(raised, flat.str());
    EXPECT_EQ(ReadText(dir.File("redone.vmz")), raised);
}
