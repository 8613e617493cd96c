/*
 * Plays a window script, from a file or standard input, against a main window that has no display.
 * The arguments are parsed and a script file is read whole before the window is created, so a
 * usage error or an unreadable file ends the command without one. After that the host is built,
 * the window on top of it is initialised, and PlayScript's status becomes the command's.
 */
#include "cli/play_command.h"

#include <unistd.h>
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "cli/option_parser.h"
#include "cli/play_script.h"
#include "platform/file.h"
#include "platform/headless_host.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kProgramName[] = "vornel-cli";
constexpr char kStandardInput[] = "-";
constexpr int kFileFailureStatus = 1;
constexpr std::size_t kReadChunkBytes = 4096;
constexpr char kShortUsage[] = "usage: vornel-cli play SCRIPT [--program-dir DIR]\n";
constexpr char kHelp[] =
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

// programDir stays empty when the option is not given, which is how ProgramFile knows to use the
// executable's own path.
struct PlayOptions {
    std::string scriptPath;
    std::optional<std::string> programDir;
};

// Follows the /proc link to the executable and falls back to the bare program name when the link
// cannot be read.
std::string RunningProgramFile() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink adds no terminating null, so the string is built from the returned length.
    if (length <= 0) return kProgramName;
    return std::string(buffer, static_cast<std::size_t>(length));
}

// The program folder: as given, or the executable's own.
std::string ProgramFile(const PlayOptions& options) {
    if (!options.programDir) return RunningProgramFile();
    std::string folder = *options.programDir;
    // Both "/opt/v" and "/opt/v/" give "/opt/v/vornel-cli": the result is the path of a file in
    // the folder, not the folder, to match what RunningProgramFile returns. Whether such a file
    // exists is not checked.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + kProgramName;
}

// Reads the whole script file into text; a failure is reported on err.
bool ReadScript(const std::string& path, std::string& text, std::ostream& err) {
    // Names the operation under way, so that one handler can report either "cannot open" or
    // "cannot read".
    const char* step = "open";
    try {
        File file(path, File::Mode::Read);
        step = "read";
        // The loop appends just the bytes got by each read and ends when a read returns 0.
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
    const CommandLineText text{"play", kShortUsage, kHelp};
    PlayOptions options;
    std::optional<std::string> scriptArgument;
    CommandOptions commandLine;
    commandLine.AddArgument("SCRIPT", [&](const std::string& v) { scriptArgument = v; });
    commandLine.AddValue("--program-dir", options.programDir, "DIR");
    // A status here means the command is already over: 0 after the help, 2 after a usage error.
    if (const std::optional<int> status = ParseCommandLine(commandLine, args, text, out, err))
        return *status;
    // CommandOptions does not insist on the argument, so its absence shows only as an optional
    // left empty.
    if (!scriptArgument) return ReportUsageError(text, "no script given", err);
    options.scriptPath = *scriptArgument;

    std::istringstream scriptText;
    // Standard input is not loaded first but read line by line while the script plays, so a
    // program feeding it can react to the output of earlier lines.
    if (options.scriptPath != kStandardInput) {
        std::string text;
        if (!ReadScript(options.scriptPath, text, err)) return kFileFailureStatus;
        scriptText.str(std::move(text));
    }
    std::istream& script = options.scriptPath == kStandardInput ? std::cin : scriptText;

    // Create and initialise the window, then play the script against it.
    HeadlessHost host(ProgramFile(options), out);
    // Declared after the host it is built on, so it is destroyed before the host.
    auto window = std::make_unique<CZelkDlg>(host);
    // Must run before the first script line is sent to the window.
    window->InitDialog();
    const int status = PlayScript(script, *window, host, out, err);
    out.flush();
    return status;
}
