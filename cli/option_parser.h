#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

// The options and arguments one command line takes. CLI11 reads them; it is
// kept behind this class, so that it is compiled once, here, instead of in
// every command.
class CommandOptions {
public:
    CommandOptions();
    ~CommandOptions();
    CommandOptions(const CommandOptions&) = delete;
    CommandOptions& operator=(const CommandOptions&) = delete;

    // The next argument that is not an option.
    void AddArgument(const std::string& name, std::function<void(const std::string&)> take);
    // An option without a value: set when it is given.
    void AddFlag(const std::string& name, bool& given);
    // An option with one value, kept as typed for the subcommand's own
    // checks; given twice, the last counts.
    void AddValue(const std::string& name, std::optional<std::string>& value,
                  const std::string& description = "");

    CLI::App& App() { return *app_; }

private:
    std::unique_ptr<CLI::App> app_;
};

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
// arguments set up in `options`. Returns nothing when the command should go on;
// else the exit status: 0 after the help, 2 after a usage error.
std::optional<int> ParseCommandLine(CommandOptions& options, const std::vector<std::string>& words,
                                    const CommandLineText& text, std::ostream& out,
                                    std::ostream& err);

// The same for words of a window-script line: the reason of a usage error.
std::optional<std::string> ParseWords(CommandOptions& options,
                                      const std::vector<std::string>& words);

// Reports a usage error found after parsing; returns the exit status (2).
int ReportUsageError(const CommandLineText& text, std::string_view reason, std::ostream& err);
