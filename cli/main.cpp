// vornel-cli: runs the main window without a display, driven by a window script.
#include <unistd.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "cli/play_script.h"
#include "platform/headless_host.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kProgramName[] = "vornel-cli";

int Usage() {
    std::cerr << "usage: vornel-cli play SCRIPT [--program-dir DIR]\n"
                 "  SCRIPT is a window script file, or - for standard input\n";
    return 2;
}

std::string RunningProgramFile() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return kProgramName;
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace

int main(int argc, char** argv) {
    // Parse the arguments.
    if (argc < 3 || std::string(argv[1]) != "play") return Usage();
    std::string scriptPath;
    std::string programDir;
    bool haveProgramDir = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--program-dir" && i + 1 < argc) {
            programDir = argv[++i];
            haveProgramDir = true;
        } else if (scriptPath.empty()) {
            scriptPath = arg;
        } else {
            return Usage();
        }
    }
    if (scriptPath.empty()) return Usage();

    // Open the script.
    std::ifstream scriptFile;
    if (scriptPath != "-") {
        scriptFile.open(scriptPath, std::ios::binary);
        if (!scriptFile) {
            std::cerr << "vornel-cli: cannot open " << scriptPath << '\n';
            return 2;
        }
    }
    std::istream& script = scriptPath == "-" ? std::cin : scriptFile;

    // The program folder: as given, or the executable's own.
    std::string programFile = RunningProgramFile();
    if (haveProgramDir) {
        if (programDir.empty() || programDir.back() != '/') programDir += '/';
        programFile = programDir + kProgramName;
    }

    // Create and initialise the window, then play the script against it.
    HeadlessHost host(programFile, std::cout);
    auto window = std::make_unique<CZelkDlg>(host);
    window->InitDialog();
    const int status = PlayScript(script, *window, host, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
