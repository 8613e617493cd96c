#pragma once

#include <cstddef>
#include <string>

// A hidden file that a save writes beside the file it is for, in the same
// folder so that a rename stays on one file system: ".name.XXXXXX", or
// ".name.<tag>XXXXXX". It is created anew, open for writing and closed when
// the process starts another program.
struct HiddenFile {
    int fd = -1;
    std::string path;
};

// Creates the hidden file beside `target` (the file a path names in the end)
// with the mode, owner and group of the file at `target`, where one is; owner
// and group each where the process may set them. With no file there it gets
// 0666 less the umask, as fopen would give. Raises FileError naming `path`.
HiddenFile CreateHiddenFile(const std::string& path, const std::string& target,
                            const std::string& tag = {});

// Writes every byte; returns 0 or the error number.
int WriteAll(int fd, const void* bytes, std::size_t count);

// Syncs and closes the file; returns 0 or the error number. The descriptor is
// closed in every case.
int SyncAndClose(int fd);

// WriteAll, then SyncAndClose: the descriptor is closed in every case.
int WriteSyncAndClose(int fd, const void* bytes, std::size_t count);
