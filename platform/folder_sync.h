#pragma once

#include <string>

// Makes what was renamed in a folder durable ("" is the current folder).
// Returns 0 or the error number; a file system that cannot sync folders
// (EINVAL) counts as synced.
int SyncFolder(const std::string& folder);

// What SyncFolder runs. Tests put a failing one in its place to see how a
// save that cannot make its rename durable ends; the previous one is given
// back to be put back.
using FolderSyncFunction = int (*)(const std::string& folder);
FolderSyncFunction ReplaceFolderSync(FolderSyncFunction sync);
