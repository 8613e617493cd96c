#include "platform/memory_tuning.h"

#include <cstdint>

#include <malloc.h>
#include <sys/mman.h>

namespace {

// The huge page size of x86-64 and of most arm64 kernels.
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

}  // namespace

void PreferHugePages(const void* data, std::size_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (data == nullptr || last <= first) return;
    // A refusal (no transparent huge pages) costs nothing but the call.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void ShareOneMallocArena() { mallopt(M_ARENA_MAX, 1); }
