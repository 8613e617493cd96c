/*
 * Sorts the words of a command line into one request: run with an optional file, show help or
 * version, or report a usage error. Words are taken in order; help or version ends the scan at
 * once, while the first unknown option and the file names are kept and judged after the last word.
 * The same function serves both readings, with qtOptionsTaken deciding how strictly single-dash
 * words are treated.
 */
#include "app/command_line.h"

namespace {

constexpr char kEndOfOptions[] = "--";

bool IsLongOption(const std::string& word) { return word.size() > 2 && word.starts_with("--"); }
// A lone "-" is too short to count, so it is taken as a file name.
bool IsShortOption(const std::string& word) {
    return word.size() > 1 && word[0] == '-' && word[1] != '-';
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& words, bool qtOptionsTaken) {
    CommandLine line;
    bool optionsEnded = false;
    bool mayHoldQtOptions = false;
    std::vector<std::string> files;
    for (const std::string& word : words) {
        // Tested first, so that after "--" even "--help" is a file name.
        if (optionsEnded) {
            files.push_back(word);
        } else if (word == kEndOfOptions) {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h") {
            return {CommandLine::Action::Help, {}, {}};
        } else if (word == "--version" || word == "-v") {
            return {CommandLine::Action::Version, {}, {}};
        } else if (IsLongOption(word) || (IsShortOption(word) && qtOptionsTaken)) {
            // Keep looking: a later --help still wins.
            if (line.error.empty()) line.error = "unknown option " + word;
        } else if (IsShortOption(word)) {
            // With -style fusion face.bmp, both fusion and face.bmp land in files, so this flag
            // holds back the count check below.
            mayHoldQtOptions = true;
        } else {
            files.push_back(word);
        }
    }
    if (line.error.empty() && files.size() > 1 && !mayHoldQtOptions)
        line.error = "more than one file given";
    if (!line.error.empty()) {
        line.action = CommandLine::Action::UsageError;
        return line;
    }
    if (!files.empty()) line.file = files.front();
    return line;
}

std::string HelpText() {
    return "usage: vornel [OPTIONS] [FILE]\n"
           "\n"
           "Turns a small frontal face photograph into a relief that you can turn and tilt.\n"
           "\n"
           "  FILE           a face to open at start-up (24-bit BMP, at most 130 x 150\n"
           "                 pixels), or a relief model (.vmz) with its companion bitmap\n"
           "  -h, --help     show this help and exit\n"
           "  -v, --version  show the version and exit\n"
           "\n"
           "Qt's own options, such as -style NAME or -platform NAME, are accepted as well.\n";
}

std::string VersionText() { return std::string("vornel ") + VORNEL_VERSION + "\n"; }

std::string ShortUsageText() {
    return "usage: vornel [OPTIONS] [FILE]\n"
           "Run 'vornel --help' for the options.\n";
}
