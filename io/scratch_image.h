#pragma once

#include <string>

// Where the export writes its scratch image: the given path in the program's
// folder, or, when that folder cannot be written (an installed program), a file
// of the same name in the user's cache folder, $XDG_CACHE_HOME/vornel or
// ~/.cache/vornel, which is created when missing.
std::string ScratchImagePath(const std::string& programFolderPath);
