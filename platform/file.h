#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file_error.h"

// A file opened for reading or written anew. Every failure raises FileError;
// reads may return fewer bytes than asked.
//
// Replace writes a new file whose content appears at the path only when
// Close() succeeds: the bytes go to a hidden temporary file in the same folder
// that Close() renames over the path, and both the file and its folder are
// synced. A failed write, a failed Close() or an object destroyed without
// Close() leaves what was at the path untouched. What the user had stays:
// a symbolic link stays a link and the file it names gets the content; a
// replaced file keeps its mode (and its owner and group where the process
// may set them, the group alone where the owner cannot be); a new file gets
// 0666 less the umask, as fopen would give. No descriptor of the program's
// files stays open in a program it starts.
// The file a path names in the end: symbolic links followed (a link's
// relative target counts from the link's folder), the last one even when
// what it names does not exist yet. The path itself when it is no link.
// Raises FileError for a loop of links.
std::string FinalTarget(const std::string& path);

class File {
public:
    enum class Mode { Read, Replace };

    File(const std::string& path, Mode mode);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Returns how many bytes came (0 at the end of the file).
    std::size_t Read(void* buffer, std::size_t count);
    void Write(const void* buffer, std::size_t count);
    // Moves the read position to a byte offset from the start; past the end
    // later reads return 0 bytes.
    void Seek(std::uint64_t offset);
    // Length of the file in bytes as it is now.
    std::uint64_t Length() const;
    void Close();
    const std::string& Path() const { return path_; }

private:
    [[noreturn]] void Fail(int error) const;
    void OpenReplacement();
    void DiscardReplacement();

    std::string path_;
    std::string targetPath_;       // Mode::Replace: the file the path names, links followed
    std::string replacementPath_;  // the temporary file of Mode::Replace
    std::FILE* stream_ = nullptr;
};
