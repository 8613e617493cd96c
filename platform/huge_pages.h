#pragma once

#include <cstddef>

// Asks the kernel to back a large buffer that is reserved but not yet touched
// with huge pages where it allows them (transparent huge pages on request).
// Memory touched for the first time costs a page fault per 4 KiB page; a
// large encoding spent about a third of its time in them, on a virtual
// machine more. Only the whole huge pages within the buffer are advised;
// a buffer too small to hold one, or a kernel that declines, is left as it
// is. Nothing the buffer holds changes.
void PreferHugePages(const void* data, std::size_t bytes);
