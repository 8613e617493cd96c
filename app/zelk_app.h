#pragma once

#include <string>

// The application object: creates the main window on the desktop, runs it
// modally, and the program ends when it has ended.
class CZelkApp {
public:
    // startupFile: a relief model (.vmz) or a picture to open right after
    // start-up (see StartupCommandFor and OpenPicture); empty for none.
    explicit CZelkApp(std::string startupFile = {});

    // Returns false: there is nothing to run once the main window has ended.
    bool InitInstance();

private:
    std::string m_strStartupFile;
};
