#pragma once

#include <cstddef>
#include <cstdio>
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

// A file opened for reading or created anew for writing. Every failure raises
// FileError; reads may return fewer bytes than asked.
class File {
public:
    enum class Mode { Read, Create };

    File(const std::string& path, Mode mode);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Returns how many bytes came (0 at the end of the file).
    std::size_t Read(void* buffer, std::size_t count);
    void Write(const void* buffer, std::size_t count);
    void Close();
    const std::string& Path() const { return path_; }

private:
    [[noreturn]] void Fail(int error) const;

    std::string path_;
    std::FILE* stream_ = nullptr;
};
