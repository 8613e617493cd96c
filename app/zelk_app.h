#pragma once

#include <string>

// The application object: creates the main window on the desktop, runs it
// modally, and the program ends when it has ended.
class CZelkApp {
public:
    // startupFile: a face bitmap or a relief model to open right after
    // start-up, as if chosen in its open dialog (see StartupCommandFor);
    // empty for none.
    explicit CZelkApp(std::string startupFile = {});

    // Returns false: there is nothing to run once the main window has ended.
    bool InitInstance();

private:
    std::string m_strStartupFile;
};
