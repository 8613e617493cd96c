#include "platform/memory_tuning.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The huge page size of x86-64 and of most arm64 kernels.
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// The main arena's first reserve; an allocation below glibc's largest
// threshold (32 MiB on 64-bit systems) comes from the arena rather than a
// mapping of its own; the arena grows by the later pad.
constexpr std::size_t kArenaReserve = std::size_t{256} << 20;
constexpr std::size_t kOwnMappingFrom = std::size_t{32} << 20;
constexpr std::size_t kLaterPad = std::size_t{32} << 20;
constexpr std::size_t kGrowNow = std::size_t{8} << 20;

}  // namespace

void PreferHugePages(const void* data, std::size_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (data == nullptr || last <= first) return;
    // A refusal (no transparent huge pages) costs nothing but the call.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void TuneMalloc() {
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingFrom));
    // Freed memory stays in the arena for the next use.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kArenaReserve * 2));
    // Grown once, by the reserve, and advised whole; untouched, it costs
    // address space only.
    mallopt(M_TOP_PAD, static_cast<int>(kArenaReserve));
    const void* before = sbrk(0);
    // Larger than what the arena has left, so that it grows now.
    std::free(std::malloc(kGrowNow));
    const void* after = sbrk(0);
    mallopt(M_TOP_PAD, static_cast<int>(kLaterPad));
    if (before != reinterpret_cast<void*>(-1) && after > before)
        PreferHugePages(before, static_cast<std::size_t>(static_cast<const char*>(after) -
                                                         static_cast<const char*>(before)));
}
