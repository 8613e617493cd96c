#pragma once

#include <string>
#include <string_view>

// Splitting a path at its last '/' and a file name at its last '.'.
namespace path {

// The folder with its trailing '/'; empty for a bare name.
inline std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The part after the last '/'.
inline std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the extension's dot is in the path: the last '.' of the file name,
// not its first character ("notes.txt" has one, ".hidden" and "a/b" none).
inline std::size_t ExtensionDotOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos || dot <= nameStart ? std::string_view::npos : dot;
}

// The extension without its dot; empty when there is none.
inline std::string_view ExtensionOf(std::string_view path) {
    const std::size_t dot = ExtensionDotOf(path);
    return dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
}

// The path with its extension replaced (or added), e.g. face.obj -> face.mtl.
inline std::string WithExtension(std::string_view path, std::string_view extension) {
    const std::size_t dot = ExtensionDotOf(path);
    return std::string(path.substr(0, dot)) + "." + std::string(extension);
}

}  // namespace path
