#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

// Whether a path names a relief model file by its extension (.vmz in any
// case), as the start-up, drops and the command line tell models from pictures.
inline bool IsModelPath(std::string_view path) {
    constexpr std::string_view kModelExtension = ".vmz";
    if (path.size() < kModelExtension.size()) return false;
    return std::equal(
        kModelExtension.begin(), kModelExtension.end(), path.end() - kModelExtension.size(),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
