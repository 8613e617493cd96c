#include "platform/file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

FileError::FileError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

File::File(const std::string& path, Mode mode) : path_(path) {
    if (path.empty()) throw FileError(path, std::strerror(ENOENT));
    stream_ = std::fopen(path.c_str(), mode == Mode::Read ? "rb" : "wb");
    if (stream_ == nullptr) Fail(errno);
    // A folder opens for reading on Linux but cannot be read as a file.
    struct stat info {};
    if (fstat(fileno(stream_), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(stream_);
        stream_ = nullptr;
        Fail(EISDIR);
    }
}

File::~File() {
    if (stream_ != nullptr) std::fclose(stream_);
}

std::size_t File::Read(void* buffer, std::size_t count) {
    if (stream_ == nullptr) Fail(EBADF);
    const std::size_t got = std::fread(buffer, 1, count, stream_);
    if (got < count && std::ferror(stream_)) Fail(errno != 0 ? errno : EIO);
    return got;
}

void File::Write(const void* buffer, std::size_t count) {
    if (stream_ == nullptr) Fail(EBADF);
    if (count == 0) return;
    if (std::fwrite(buffer, 1, count, stream_) != count) Fail(errno != 0 ? errno : EIO);
}

void File::Close() {
    if (stream_ == nullptr) return;
    std::FILE* stream = stream_;
    stream_ = nullptr;
    if (std::fclose(stream) != 0) Fail(errno != 0 ? errno : EIO);
}

void File::Fail(int error) const { throw FileError(path_, std::strerror(error)); }
