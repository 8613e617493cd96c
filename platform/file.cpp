/*
 * Reads a file through a stdio stream, or replaces one by filling a hidden file that Close()
 * renames over the target. A null stream_ marks the File as closed, and a non-empty
 * replacementPath_ marks a hidden file not yet in place, which a failed Close() or the destructor
 * removes. Errors carry the path as the caller gave it, even when a link led elsewhere.
 */
#include "platform/file.h"

#include "platform/folder_sync.h"
#include "platform/hidden_file.h"
#include "platform/path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinksFollowed = 40;

}  // namespace

std::string FinalTarget(const std::string& path) {
    std::string current = path;
    std::vector<char> target(PATH_MAX);
    // The bound is inclusive: after 40 links the 41st pass still finds the file at the end, while
    // a 41st link leaves the loop and gives ELOOP.
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0) throw FileError(path, std::strerror(errno));
        // readlink() cuts a long target without an error, so a completely filled buffer counts as
        // too long.
        if (static_cast<std::size_t>(length) >= target.size())
            throw FileError(path, std::strerror(ENAMETOOLONG));
        const std::string named(target.data(), static_cast<std::size_t>(length));
        // A link /a/b that names c/d leads to /a/c/d; the join adds no slash of its own.
        current = named.front() == '/' ? named : path::FolderOf(current) + named;
    }
    throw FileError(path, std::strerror(ELOOP));
}

File::File(const std::string& path, Mode mode) : path_(path) {
    if (path.empty()) throw FileError(path, std::strerror(ENOENT));
    if (mode == Mode::Replace) {
        OpenReplacement();
        return;
    }
    stream_ = std::fopen(path.c_str(), "rbe");
    if (stream_ == nullptr) Fail(errno);
    // A folder opens for reading on Linux but cannot be read as a file.
    struct stat info {};
    if (fstat(fileno(stream_), &info) == 0 && S_ISDIR(info.st_mode)) {
        // Fail() throws out of the constructor, so the destructor will not run and the stream is
        // closed here.
        std::fclose(stream_);
        stream_ = nullptr;
        Fail(EISDIR);
    }
}

void File::OpenReplacement() {
    // A link stays a link: the file it names is the one replaced.
    targetPath_ = FinalTarget(path_);
    HiddenFile hidden = CreateHiddenFile(path_, targetPath_);
    replacementPath_ = std::move(hidden.path);
    stream_ = fdopen(hidden.fd, "wb");
    if (stream_ == nullptr) {
        // Saved first, because close() and unlink() may change errno. A failed fdopen() leaves the
        // descriptor open, and the destructor does not run after a throwing constructor, so both
        // are cleaned up by hand.
        const int error = errno;
        close(hidden.fd);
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
    // A short count without a stream error is the end of the file and is returned as it is.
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

// While replacing, bytes still in the stdio buffer are not counted.
std::uint64_t File::Length() const {
    if (stream_ == nullptr) Fail(EBADF);
    struct stat info {};
    if (fstat(fileno(stream_), &info) != 0) Fail(errno);
    return static_cast<std::uint64_t>(info.st_size);
}

void File::Close() {
    if (stream_ == nullptr) return;
    std::FILE* stream = stream_;
    // fclose() ends the stream even when it fails, so the member is cleared first to keep the
    // destructor from closing it again.
    stream_ = nullptr;
    if (replacementPath_.empty()) {
        if (std::fclose(stream) != 0) Fail(errno != 0 ? errno : EIO);
        return;
    }
    // The new content must be on the disk before it takes the old one's place.
    int error = 0;
    if (std::fflush(stream) != 0 || fsync(fileno(stream)) != 0) error = errno != 0 ? errno : EIO;
    // The stream is closed even after a failed flush or sync, and the earlier error is the one
    // kept.
    if (std::fclose(stream) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    if (error == 0 && std::rename(replacementPath_.c_str(), targetPath_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        DiscardReplacement();
        Fail(error);
    }
    // The rename used up the hidden name; forgetting it stops the destructor from unlinking it.
    replacementPath_.clear();
    // The new name must be on the disk too, or a crash may bring back the old file.
    if (const int syncError = SyncFolder(path::FolderOf(targetPath_)); syncError != 0)
        Fail(syncError);
}

void File::Fail(int error) const { throw FileError(path_, std::strerror(error)); }
