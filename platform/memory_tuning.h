#pragma once

#include <cstddef>

// How the program asks for memory where the defaults cost it time.

// Asks the kernel to back a large buffer that is reserved but not yet touched
// with huge pages where it allows them (transparent huge pages on request).
// Memory touched for the first time costs a page fault per 4 KiB page; a
// large encoding spent about a third of its time in them, on a virtual
// machine more. Only the whole huge pages within the buffer are advised;
// a buffer too small to hold one, or a kernel that declines, is left as it
// is. Nothing the buffer holds changes.
void PreferHugePages(const void* data, std::size_t bytes);

// Sets malloc up for the program's work; call it first thing in main.
// - Every thread allocates from the one arena of the main thread. glibc gives
//   another thread an arena of its own that grows by changing the protection
//   of a little more of its reserve at a time: the landmark model's hundreds
//   of thousands of small pieces, read on the loader's thread, took half as
//   long again as on the main thread. The program has few threads that
//   allocate at once.
// - That arena is reserved large at once, on huge pages where the kernel
//   allows, and keeps what is freed: the networks' and the encoders'
//   buffers of megabytes would each be a fresh mapping, every 4 KiB of it
//   a page fault when first touched (a painted export spent a fifth of its
//   time so). Only what is touched takes memory.
void TuneMalloc();
