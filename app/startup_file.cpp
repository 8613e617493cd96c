#include "app/startup_file.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/path.h"
#include "ui/control_ids.h"

namespace {

struct StartupKind {
    std::string_view extension;  // with its dot, lower case
    int command;
};

// File kinds opened by a command of their own; everything else is a face.
constexpr StartupKind kStartupKinds[] = {
    {".vmz", ids::kOpenModel},
};
constexpr int kDefaultCommand = ids::kOpenImage;

bool EndsWithIgnoringCase(const std::string& name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

int StartupCommandFor(const std::string& path) {
    const std::string name = path::FileNameOf(path);
    for (const StartupKind& kind : kStartupKinds)
        if (EndsWithIgnoringCase(name, kind.extension)) return kind.command;
    return kDefaultCommand;
}
