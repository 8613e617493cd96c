// vornel-cli: Vornel's tools without a display, one subcommand each.
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/export_command.h"
#include "cli/option_parser.h"
#include "cli/play_command.h"
#include "cli/prepare_command.h"
#include "cli/render_command.h"
#include "cli/shape_command.h"
#include "platform/memory_tuning.h"

namespace {

// Also the prefix of the messages reported before a subcommand has been chosen.
constexpr char kProgramName[] = "vornel-cli";

// A subcommand: `vornel-cli NAME ARGS...` runs `run(ARGS, stdout, stderr)`.
struct Subcommand {
    std::string_view name;
    std::string_view summary;  // one line for --help
    // Gets only the words after the name; the status it returns becomes the exit status of the
    // program unchanged.
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Every subcommand, in the order --help lists them. A new one is one line here
// and the include of its cli/<name>_command.h above.
constexpr Subcommand kSubcommands[] = {
    {"play", "run the main window's logic on a window script", RunPlayCommand},
    {"render", "draw a model or face bitmap as a lit solid into a PNG", RunRenderCommand},
    {"export", "write a model or face bitmap as an STL, 3MF, OBJ, PLY or height map",
     RunExportCommand},
    {"prepare", "crop and scale a photograph into a face bitmap", RunPrepareCommand},
    {"shape",
     "lay the mean face on the face of a photograph, model or face bitmap and save the model",
     RunShapeCommand},
};

constexpr char kShortUsage[] =
    "usage: vornel-cli COMMAND [ARGS...]\n"
    "Run 'vornel-cli --help' for the commands.\n";

void PrintHelp(std::ostream& out) {
    out << "usage: vornel-cli COMMAND [ARGS...]\n"
           "       vornel-cli --help | --version\n"
           "\n"
           "Vornel's tools without a display.\n"
           "\n"
           "Commands:\n";
    // The width of the name column is the longest name, here 7 for "prepare", and two blanks
    // follow it: "play" is padded with 7 - 4 + 2 = 5 blanks. As no name is longer than width, the
    // unsigned subtraction below cannot wrap.
    std::size_t width = 0;
    for (const Subcommand& command : kSubcommands) width = std::max(width, command.name.size());
    for (const Subcommand& command : kSubcommands)
        out << "  " << command.name << std::string(width - command.name.size() + 2, ' ')
            << command.summary << '\n';
    out << "\n"
           "Run 'vornel-cli COMMAND --help' for a command's options.\n";
}

// For errors found before a subcommand runs, so the message carries no subcommand name and goes
// straight to std::cerr.
int ReportTopUsageError(const std::string& reason) {
    std::cerr << kProgramName << ": " << reason << '\n' << kShortUsage;
    return kUsageErrorStatus;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before the first allocation that main itself makes, the word list below.
    TuneMalloc();
    // Leaves out argv[0]. The list may be empty, so the test below has to come before front(),
    // which is undefined on an empty vector.
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) return ReportTopUsageError("no command given");

    // Options of the program itself.
    const std::string& first = words.front();
    // Only the first word is compared here: in "render --help" it is "render", and the subcommand
    // answers for its own help.
    if (first == "--help" || first == "-h") {
        PrintHelp(std::cout);
        return 0;
    }
    if (first == "--version") {
        std::cout << kProgramName << ' ' << VORNEL_VERSION << '\n';
        return 0;
    }
    // A lone "-" passes this test and ends up as an unknown command.
    if (first.size() > 1 && first.front() == '-')
        return ReportTopUsageError("unknown option " + first);

    // The subcommand gets the words after its name.
    const auto command = std::find_if(std::begin(kSubcommands), std::end(kSubcommands),
                                      [&](const Subcommand& c) { return c.name == first; });
    // Names must match whole and in the same case; "rend" does not find "render".
    if (command == std::end(kSubcommands)) return ReportTopUsageError("unknown command " + first);
    const int status = command->run({words.begin() + 1, words.end()}, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
