// vornel: the desktop window.
#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/zelk_app.h"
#include "desktop/application_setup.h"
#include "platform/memory_tuning.h"

namespace {

constexpr int kUsageErrorStatus = 2;

// Prints what the command line asks for instead of running the window;
// returns the exit status, or nothing when the window is to run.
std::optional<int> Answer(const CommandLine& line) {
    switch (line.action) {
        case CommandLine::Action::Help: std::cout << HelpText(); return 0;
        case CommandLine::Action::Version: std::cout << VersionText(); return 0;
        case CommandLine::Action::UsageError:
            std::cerr << "vornel: " << line.error << '\n' << ShortUsageText();
            return kUsageErrorStatus;
        case CommandLine::Action::Run: break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    TuneMalloc();
    // Help, version and certain usage errors before anything touches the
    // window system.
    if (const std::optional<int> status = Answer(ParseCommandLine({argv + 1, argv + argc}, false)))
        return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornel"));
    QApplication::setApplicationVersion(QStringLiteral(VORNEL_VERSION));

    // What Qt left in argv after taking its own options.
    const CommandLine line = ParseCommandLine({argv + 1, argv + argc}, true);
    if (const std::optional<int> status = Answer(line)) return *status;
    SetUpApplication(app);

    // Run the main window; the program ends with it.
    CZelkApp theApp(line.file);
    theApp.InitInstance();
    return 0;
}
