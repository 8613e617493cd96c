/*
 * Reads the words of a subcommand or of a window-script line with CLI11 and turns each parse
 * failure into a one-line reason. A caller first binds its own variables through CommandOptions,
 * then calls ParseCommandLine, which answers a help request and prints errors, or ParseWords,
 * which only returns the reason. Flags and values are written through references during the parse,
 * so the bound variables must still exist then.
 */
#include "cli/option_parser.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>

namespace {

constexpr char kProgramName[] = "vornel-cli";
constexpr std::string_view kEndOfOptions = "--";

// A help word after "--" is an ordinary argument, so the scan stops there.
bool AsksForHelp(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (word == kEndOfOptions) return false;
        if (word == "--help" || word == "-h") return true;
    }
    return false;
}

}  // namespace

CommandOptions::CommandOptions() : app_(std::make_unique<CLI::App>()) {}

// Defined here because unique_ptr needs the complete CLI::App to delete it, and the header only
// declares that type.
CommandOptions::~CommandOptions() = default;

void CommandOptions::AddArgument(const std::string& name,
                                 std::function<void(const std::string&)> take) {
    app_->add_option_function<std::string>(name, std::move(take));
}

void CommandOptions::AddFlag(const std::string& name, bool& given) { app_->add_flag(name, given); }

void CommandOptions::AddValue(const std::string& name, std::optional<std::string>& value,
                              const std::string& description) {
    // Without TakeLast, CLI11 would refuse an option given twice.
    app_->add_option_function<std::string>(
            name, [&value](const std::string& typed) { value = typed; }, description)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

int ReportUsageError(const CommandLineText& text, std::string_view reason, std::ostream& err) {
    err << kProgramName << ' ' << text.name << ": " << reason << '\n' << text.usage;
    return kUsageErrorStatus;
}

std::optional<int> ParseCommandLine(CommandOptions& options, const std::vector<std::string>& words,
                                    const CommandLineText& text, std::ostream& out,
                                    std::ostream& err) {
    // Looked for before parsing, so that the help is shown even when other words on the line are
    // invalid.
    if (AsksForHelp(words)) {
        out << text.usage;
        if (!text.help.empty()) out << '\n' << text.help;
        return 0;
    }
    if (const std::optional<std::string> reason = ParseWords(options, words))
        return ReportUsageError(text, *reason, err);
    return std::nullopt;
}

std::optional<std::string> ParseWords(CommandOptions& options,
                                      const std::vector<std::string>& words) {
    CLI::App& app = options.App();
    // Called without a name, this removes CLI11's built-in help option, so ParseWords treats
    // --help like any option that was not set up.
    app.set_help_flag();
    app.allow_windows_style_options(false);
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ExtrasError&) {
        const std::vector<std::string> extras = app.remaining();
        const std::string first = extras.empty() ? std::string() : extras.front();
        // A lone "-" counts as an argument, not as an option.
        const bool option = first.size() > 1 && first.front() == '-';
        return (option ? "unknown option " : "unexpected argument ") + first;
    } catch (const CLI::ArgumentMismatch& error) {
        // "--size: 1 required TEXT missing": the option named before the colon.
        const std::string message = error.what();
        // The example above becomes "--size needs a value"; a message without a colon is passed on
        // whole.
        const std::size_t colon = message.find(':');
        return colon == std::string::npos ? message : message.substr(0, colon) + " needs a value";
    } catch (const CLI::ParseError& error) {
        // Takes the remaining parse errors. The two handlers above must stay ahead of it, since
        // their types derive from ParseError.
        return std::string(error.what());
    }
    return std::nullopt;
}
