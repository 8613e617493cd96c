#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

// The command lines of vornel-cli's subcommands, all read one way: GNU forms
// (--opt value, --opt=value, -- ends the options), the last of a repeated
// option counts, --help anywhere before -- shows the help, and every usage
// error is reported as "vornel-cli NAME: reason" with the usage, exit 2.
struct CommandLineText {
    std::string_view name;   // the subcommand, e.g. "render"
    std::string_view usage;  // "usage: vornel-cli render ...\n"
    std::string_view help;   // printed after the usage for --help
};

// A value that parsed but does not fit: the subcommand's own checks throw it.
class UsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

inline constexpr int kUsageErrorStatus = 2;

// Parses the words after the subcommand's name with the options and
// positionals set up on `app`. Returns nothing when the command should go on;
// else the exit status: 0 after the help, 2 after a usage error.
std::optional<int> ParseCommandLine(CLI::App& app, const std::vector<std::string>& words,
                                    const CommandLineText& text, std::ostream& out,
                                    std::ostream& err);

// The same for words of a window-script line: the reason of a usage error.
std::optional<std::string> ParseWords(CLI::App& app, const std::vector<std::string>& words);

// Reports a usage error found after parsing; returns the exit status (2).
int ReportUsageError(const CommandLineText& text, std::string_view reason, std::ostream& err);

// An option with one value, kept as typed for the subcommand's own checks;
// given twice, the last counts.
void AddValueOption(CLI::App& app, const std::string& name, std::optional<std::string>& value,
                    const std::string& description);
