/*
 * Syncs a folder through a replaceable function pointer, which starts out as a real open, fsync
 * and close of that folder.
 */
#include "platform/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace {

int SyncFolderOnDisk(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int error = 0;
    // errno is copied before close, which may overwrite it.
    if (fsync(fd) != 0 && errno != EINVAL) error = errno;
    close(fd);
    return error;
}

FolderSyncFunction currentSync = SyncFolderOnDisk;

}  // namespace

int SyncFolder(const std::string& folder) { return currentSync(folder); }

FolderSyncFunction ReplaceFolderSync(FolderSyncFunction sync) {
    const FolderSyncFunction previous = currentSync;
    currentSync = sync;
    return previous;
}
