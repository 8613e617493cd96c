#pragma once

#include <string>

// The main window's title while a picture is loaded: its file name first.
inline std::string TitleFor(const std::string& fileName) { return fileName + " - Vornel"; }
