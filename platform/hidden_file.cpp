#include "platform/hidden_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/file_error.h"
#include "platform/path.h"
#include "platform/process_umask.h"

namespace {

// Mode bits of a file created anew: what fopen would give under the umask.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;
constexpr uid_t kKeepOwner = static_cast<uid_t>(-1);

// The old file's owner and group on the new one. A user may not give a file
// to another user, but may give it any group they belong to: where the owner
// cannot be kept, the group alone still is. Neither refusal fails the save.
int KeepOwnerAndGroup(int fd, const struct stat& old) {
    const bool otherOwner = old.st_uid != geteuid();
    const bool otherGroup = old.st_gid != getegid();
    if (!otherOwner && !otherGroup) return 0;
    if (fchown(fd, old.st_uid, old.st_gid) == 0) return 0;
    if (errno != EPERM) return errno;
    if (!otherGroup || fchown(fd, kKeepOwner, old.st_gid) == 0) return 0;
    return errno == EPERM ? 0 : errno;
}

}  // namespace

HiddenFile CreateHiddenFile(const std::string& path, const std::string& target,
                            const std::string& tag) {
    const std::string name = path::FileNameOf(target);
    if (name.empty()) throw FileError(path, std::strerror(EISDIR));
    std::string pattern = path::FolderOf(target) + "." + name + "." + tag + "XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) throw FileError(path, std::strerror(errno));
    struct stat old {};
    const bool replacing = stat(target.c_str(), &old) == 0;
    // Owner first: a change of owner clears the set-id bits the mode gives back.
    int error = replacing ? KeepOwnerAndGroup(fd, old) : 0;
    const mode_t mode =
        replacing ? (old.st_mode & kPermissionBits) : (kNewFileMode & ~ProcessUmask());
    if (error == 0 && fchmod(fd, mode) != 0) error = errno;
    if (error != 0) {
        close(fd);
        unlink(pattern.c_str());
        throw FileError(path, std::strerror(error));
    }
    return {fd, pattern};
}

int WriteAll(int fd, const void* bytes, std::size_t count) {
    const auto* next = static_cast<const std::uint8_t*>(bytes);
    while (count > 0) {
        const ssize_t written = write(fd, next, count);
        if (written < 0) {
            if (errno != EINTR) return errno;
            continue;
        }
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

int SyncAndClose(int fd) {
    int error = fsync(fd) != 0 ? errno : 0;
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

int WriteSyncAndClose(int fd, const void* bytes, std::size_t count) {
    const int error = WriteAll(fd, bytes, count);
    if (error != 0) {
        close(fd);
        return error;
    }
    return SyncAndClose(fd);
}
