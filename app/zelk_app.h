#pragma once

#include <string>

// The application object: creates the main window on the desktop, runs it
// modally, and the program ends when it has ended.
class CZelkApp {
public:
    // startupImage: a bitmap to open right after start-up, as if chosen in
    // the open-image dialog; empty for none.
    explicit CZelkApp(std::string startupImage = {});

    // Returns false: there is nothing to run once the main window has ended.
    bool InitInstance();

private:
    std::string m_strStartupImage;
};
