#pragma once

#include <stdexcept>
#include <string>

// Why a network file cannot be used: not there (or unreadable), or not the
// network it should be.
enum class NetworkProblem { Missing, Damaged };

class NetworkFileError : public std::runtime_error {
public:
    NetworkFileError(NetworkProblem problem, const std::string& path, const std::string& detail = {});
    NetworkProblem Problem() const { return problem_; }
    const std::string& Path() const { return path_; }

private:
    NetworkProblem problem_;
    std::string path_;
};

// The folder of the running program, with a trailing '/' (empty when the
// system does not say).
std::string RunningProgramFolder();

// Where a network shipped with the program is: the file the environment
// variable names when it is set; else `fileName` beside the program (where
// the build and the installation put it); else the source tree's copy, for
// programs run from the build folder that are not in its bin/ (the tests).
// When none exists, the path beside the program, for the error to name.
std::string NetworkFilePath(const char* variable, const char* fileName);
