#pragma once

#include <stdexcept>
#include <string>

// A failed open, read, write or close. The window's message handlers catch it
// and show the file-error report; what the command did before stays done.
class FileError : public std::runtime_error {
public:
    FileError(std::string path, std::string reason);
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};
