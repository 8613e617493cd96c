#pragma once

#include <string>
#include <vector>

// What `vornel [OPTIONS] [FILE]` asks for. Read twice: on the raw arguments
// before the window system is touched, so that help, version and the usage
// errors that are certain already need no display; and again on what Qt leaves
// after taking its own options (single-dash words: -style fusion, -platform
// offscreen), where anything still unknown is a usage error.
struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    std::string file;   // Run: the file to open at start-up; empty for none
    std::string error;  // UsageError: the reason, one line
};

// words: the arguments after the program's name; qtOptionsTaken: whether Qt
// has removed its options from them. Before that, a single-dash word may be
// one of Qt's and what follows it its value, so a second file is no error yet.
CommandLine ParseCommandLine(const std::vector<std::string>& words, bool qtOptionsTaken);

// Texts for standard output (help, version) and standard error (usage).
std::string HelpText();
std::string VersionText();
std::string ShortUsageText();
