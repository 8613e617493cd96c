#pragma once

#include <string>

// The application object: creates the main window on the desktop, runs it
// modally, and the program ends when it has ended.
class CZelkApp {
public:
    // startupImage: a picture to open right after start-up: a bitmap the
    // open-image dialog accepts as if chosen there, any other photograph
    // through the crop dialog; empty for none.
    explicit CZelkApp(std::string startupImage = {});

    // Returns false: there is nothing to run once the main window has ended.
    bool InitInstance();

private:
    std::string m_strStartupImage;
};
