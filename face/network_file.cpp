/*
 * Locates the network files a program loads and words the error for one that cannot be used. The
 * lookup tries the environment variable, then the program's own folder, then the source tree; it
 * only builds and tests paths, so a file found nowhere still yields a path and no exception.
 */
#include "face/network_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::string Describe(NetworkProblem problem, const std::string& path, const std::string& detail) {
    std::string text = (problem == NetworkProblem::Missing ? "network file missing: "
                                                          : "network file damaged: ") + path;
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

NetworkFileError::NetworkFileError(NetworkProblem problem, const std::string& path,
                                   const std::string& detail)
    : std::runtime_error(Describe(problem, path, detail)), problem_(problem), path_(path) {}

std::string RunningProgramFolder() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink writes no closing zero, so the string is built from the returned length.
    if (length <= 0) return {};
    const std::string program(buffer, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

std::string NetworkFilePath(const char* variable, const char* fileName) {
    const char* named = std::getenv(variable);
    // An empty variable counts as unset. A named file is returned unchecked, with no fallback.
    if (named != nullptr && *named != '\0') return named;
    const std::string beside = RunningProgramFolder() + fileName;
    if (IsFile(beside)) return beside;
    const std::string inSources = std::string(VORNEL_FACE_DATA_DIR "/") + fileName;
    if (IsFile(inSources)) return inSources;
    return beside;
}
