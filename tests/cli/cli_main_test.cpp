// vornel-cli's own command line and play's options, run as a user runs them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>

#include "io/io_session.h"
#include "support/temp_dir.h"

namespace {

// Runs the built vornel-cli through a shell in a temporary folder and checks its exit status,
// standard output and standard error. RunCli gathers the three into a CliRun; each test makes its
// own folder, puts the input files there and compares the result with exact text, a prefix or the
// file written. Status 0 stands for success, 1 for a script that cannot be read and 2 for a
// refused command line.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `vornel-cli ARGS` in the folder, with input on standard input.
CliRun RunCli(const TempDir& dir, const std::string& args, const std::string& input = "") {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes
    // in.txt before the shell opens it.
    std::ofstream(dir.File("in.txt"), std::ios::binary) << input;
    // args goes in unquoted so that the shell splits it; a name with a space would need quotes of
    // its own. Standard error goes to a file because popen hands back a single stream.
    const std::string command =
        "cd '" + dir.Path() + "' && '" + VORNEL_CLI + "' " + args + " <in.txt 2>err.txt";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code, and WEXITSTATUS has a meaning only after a
    // normal exit. The -1 otherwise matches no status the tests expect.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::vector<std::uint8_t> err = TempDir::Read(dir.File("err.txt"));
    run.err.assign(err.begin(), err.end());
    return run;
}

const std::string kTopUsage = "usage: vornel-cli COMMAND [ARGS...]\n";
const std::string kPlayUsage = "usage: vornel-cli play SCRIPT [--program-dir DIR]\n";

}  // namespace

TEST(CliMain, HelpAndVersionGoToStandardOutput) {
    TempDir dir;
    const CliRun help = RunCli(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // rfind from position 0 can match at the start alone, so this is a prefix test and the text
    // after the first usage line may change.
    EXPECT_EQ(help.out.rfind(kTopUsage, 0), 0u) << help.out;
    // Every subcommand on a line of its own, with its summary.
    EXPECT_TRUE(std::regex_search(help.out, std::regex("\n  play +[a-z].*\n"))) << help.out;

    const CliRun version = RunCli(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.out, std::string("vornel-cli ") + VORNEL_VERSION + "\n");

    // script.txt does not exist in this folder, so the second form also shows that --help is
    // answered before the script is opened.
    for (const char* args : {"play --help", "play script.txt --help"}) {
        const CliRun playHelp = RunCli(dir, args);
        EXPECT_EQ(playHelp.status, 0) << args;
        EXPECT_EQ(playHelp.err, "") << args;
        EXPECT_EQ(playHelp.out.rfind(kPlayUsage, 0), 0u) << playHelp.out;
        EXPECT_NE(playHelp.out.find("--program-dir DIR"), std::string::npos) << playHelp.out;
    }
}

TEST(CliMain, UsageErrorsGiveTheReasonAndTheUsageWithStatusTwo) {
    TempDir dir;
    // The script exists, so the cases that name it can fail for their arguments alone.
    std::ofstream(dir.File("script.txt")) << "state\n";
    const struct {
        const char* args;
        std::string err;
    } cases[] = {
        {"", "vornel-cli: no command given\n" + kTopUsage},
        {"draw x", "vornel-cli: unknown command draw\n" + kTopUsage},
        {"--frobnicate", "vornel-cli: unknown option --frobnicate\n" + kTopUsage},
        {"play", "vornel-cli play: no script given\n" + kPlayUsage},
        {"play script.txt other.txt",
         "vornel-cli play: unexpected argument other.txt\n" + kPlayUsage},
        {"play script.txt --program-dir",
         "vornel-cli play: --program-dir needs a value\n" + kPlayUsage},
        {"play --fast script.txt", "vornel-cli play: unknown option --fast\n" + kPlayUsage},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.args << ": " << run.err;
    }
}

TEST(CliMain, AScriptThatCannotBeReadNamesTheFileAndTheReason) {
    TempDir dir;
    const struct {
        const char* args;
        std::string err;
    } cases[] = {
        {"play missing.play",
         std::string("vornel-cli: cannot open missing.play: ") + std::strerror(ENOENT) + "\n"},
        {"play .", std::string("vornel-cli: cannot open .: ") + std::strerror(EISDIR) + "\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.status, 1) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliMain, PlayReadsStandardInputForADash) {
    TempDir dir;
    // The folder prog is not created: play has to report the path it would open, built from
    // --program-dir, without needing the file.
    const CliRun run = RunCli(dir, "play - --program-dir prog", "command 57670\ncommand 57665\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "open\tprog/Tiemra.hlp\nclose\n");
    EXPECT_EQ(run.err, "");
}

// Every subcommand reads GNU forms: --opt=value, -- before a name that starts
// with a dash, the last of a repeated option.
TEST(CliMain, OptionFormsAreTheSameForEveryCommand) {
    TempDir dir;
    dir.Write("-dash.bmp", Picture(5, 4).Bytes());
    dir.Write("face.bmp", Picture(6, 5).Bytes());
    struct Case {
        std::string args;
        std::string file;  // written by the command
    } cases[] = {
        {"render --size=20x10 face.bmp r1.png", "r1.png"},
        {"render --size 7x7 --size=20x10 -- face.bmp r2.png", "r2.png"},
        {"export --width-mm 80 -- -dash.bmp dash.stl", "dash.stl"},
        {"export face.bmp e.ply --width-mm=80 --surface-only", "e.ply"},
        {"prepare --size=4x3 -- -dash.bmp p.bmp", "p.bmp"},
        {"play --program-dir=prog -", ""},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(dir, c.args, "state\n");
        EXPECT_EQ(run.status, 0) << c.args << ": " << run.err;
        if (!c.file.empty()) {
            EXPECT_FALSE(TempDir::Read(dir.File(c.file)).empty()) << c.args;
        }
    }
    // The last --size counts: 20 x 10 pixels.
    const std::vector<std::uint8_t> png = TempDir::Read(dir.File("r2.png"));
    // A PNG has 8 signature bytes, then 4 of chunk length and 4 of chunk type, so the width fills
    // bytes 16 to 19 and the height 20 to 23, high byte first. Bytes 19 and 23 hold the whole
    // value for sizes under 256; had the first --size won, both would be 7.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png[19], 20);
    EXPECT_EQ(png[23], 10);
}
