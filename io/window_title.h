#pragma once

#include <string>

// The main window's title while a picture is loaded: its file name first.
inline std::string TitleFor(const std::string& fileName) { return fileName + " - Vornel"; }

// The part of a path after its last folder separator.
inline std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
