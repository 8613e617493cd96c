#include "cli/play_command.h"

#include <unistd.h>
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "cli/play_script.h"
#include "platform/file.h"
#include "platform/headless_host.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kProgramName[] = "vornel-cli";
constexpr char kStandardInput[] = "-";
constexpr int kFileFailureStatus = 1;
constexpr int kUsageErrorStatus = 2;
constexpr std::size_t kReadChunkBytes = 4096;
constexpr char kShortUsage[] = "usage: vornel-cli play SCRIPT [--program-dir DIR]\n";
constexpr char kHelp[] =
    "usage: vornel-cli play SCRIPT [--program-dir DIR]\n"
    "\n"
    "Runs the main window's logic without a display, fed by a window script:\n"
    "command, answer, cancel, click, paint, tick, dump and state lines.\n"
    "\n"
    "  SCRIPT             a window script file, or - for standard input\n"
    "  --program-dir DIR  the folder taken as the program's own (help files,\n"
    "                     scratch image); default: the folder of vornel-cli\n"
    "  --help             show this help\n"
    "\n"
    "Exit status: 0 when every line ran, 1 when a file could not be read or\n"
    "written, 2 at a usage error or at the script's first invalid line.\n";

struct PlayOptions {
    std::string scriptPath;
    std::optional<std::string> programDir;
};

int UsageError(std::ostream& err, const std::string& reason) {
    err << kProgramName << " play: " << reason << '\n' << kShortUsage;
    return kUsageErrorStatus;
}

// Fills options from args; returns the reason when they are not usable.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args,
                                        PlayOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--program-dir") {
            if (i + 1 == args.size()) return "--program-dir needs a folder";
            options.programDir = args[++i];
        } else if (arg.size() > 1 && arg.front() == '-') {
            return "unknown option " + arg;
        } else if (options.scriptPath.empty()) {
            options.scriptPath = arg;
        } else {
            return "unexpected argument " + arg;
        }
    }
    if (options.scriptPath.empty()) return "no script given";
    return std::nullopt;
}

std::string RunningProgramFile() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return kProgramName;
    return std::string(buffer, static_cast<std::size_t>(length));
}

// The program folder: as given, or the executable's own.
std::string ProgramFile(const PlayOptions& options) {
    if (!options.programDir) return RunningProgramFile();
    std::string folder = *options.programDir;
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + kProgramName;
}

// Reads the whole script file into text; a failure is reported on err.
bool ReadScript(const std::string& path, std::string& text, std::ostream& err) {
    const char* step = "open";
    try {
        File file(path, File::Mode::Read);
        step = "read";
        char buffer[kReadChunkBytes];
        while (const std::size_t got = file.Read(buffer, sizeof buffer)) text.append(buffer, got);
        file.Close();
        return true;
    } catch (const FileError& error) {
        err << kProgramName << ": cannot " << step << ' ' << path << ": " << error.Reason() << '\n';
        return false;
    }
}

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Parse the arguments.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << kHelp;
        return 0;
    }
    PlayOptions options;
    if (const auto reason = ParseOptions(args, options)) return UsageError(err, *reason);

    // Read the script before the window exists, so that nothing is written
    // when it cannot be read.
    std::istringstream scriptText;
    if (options.scriptPath != kStandardInput) {
        std::string text;
        if (!ReadScript(options.scriptPath, text, err)) return kFileFailureStatus;
        scriptText.str(std::move(text));
    }
    std::istream& script = options.scriptPath == kStandardInput ? std::cin : scriptText;

    // Create and initialise the window, then play the script against it.
    HeadlessHost host(ProgramFile(options), out);
    auto window = std::make_unique<CZelkDlg>(host);
    window->InitDialog();
    const int status = PlayScript(script, *window, host, out, err);
    out.flush();
    return status;
}
