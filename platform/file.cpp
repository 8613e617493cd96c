#include "platform/file.h"

#include "platform/path.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// Mode bits of a file created anew: what fopen would give under the umask.
constexpr mode_t kNewFileMode = 0666;

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

FileError::FileError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

File::File(const std::string& path, Mode mode) : path_(path) {
    if (path.empty()) throw FileError(path, std::strerror(ENOENT));
    if (mode == Mode::Replace) {
        OpenReplacement();
        return;
    }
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

void File::OpenReplacement() {
    // Beside the target, so that the final rename stays on one file system.
    const std::string folder = path::FolderOf(path_);
    const std::string name = path::FileNameOf(path_);
    if (name.empty()) Fail(EISDIR);
    std::string pattern = folder + "." + name + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) Fail(errno);
    replacementPath_ = pattern;
    if (fchmod(fd, kNewFileMode & ~CurrentUmask()) != 0 ||
        (stream_ = fdopen(fd, "wb")) == nullptr) {
        const int error = errno;
        close(fd);
        DiscardReplacement();
        Fail(error);
    }
}

void File::DiscardReplacement() {
    if (replacementPath_.empty()) return;
    unlink(replacementPath_.c_str());
    replacementPath_.clear();
}

File::~File() {
    if (stream_ != nullptr) std::fclose(stream_);
    DiscardReplacement();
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

void File::Seek(std::uint64_t offset) {
    if (stream_ == nullptr) Fail(EBADF);
    if (offset > static_cast<std::uint64_t>(INT64_MAX) ||
        fseeko(stream_, static_cast<off_t>(offset), SEEK_SET) != 0)
        Fail(errno != 0 ? errno : EINVAL);
}

std::uint64_t File::Length() const {
    if (stream_ == nullptr) Fail(EBADF);
    struct stat info {};
    if (fstat(fileno(stream_), &info) != 0) Fail(errno);
    return static_cast<std::uint64_t>(info.st_size);
}

void File::Close() {
    if (stream_ == nullptr) return;
    std::FILE* stream = stream_;
    stream_ = nullptr;
    if (replacementPath_.empty()) {
        if (std::fclose(stream) != 0) Fail(errno != 0 ? errno : EIO);
        return;
    }
    // The new content must be on the disk before it takes the old one's place.
    int error = 0;
    if (std::fflush(stream) != 0 || fsync(fileno(stream)) != 0) error = errno != 0 ? errno : EIO;
    if (std::fclose(stream) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    if (error == 0 && std::rename(replacementPath_.c_str(), path_.c_str()) != 0) error = errno;
    if (error != 0) {
        DiscardReplacement();
        Fail(error);
    }
    replacementPath_.clear();
}

void File::Fail(int error) const { throw FileError(path_, std::strerror(error)); }
