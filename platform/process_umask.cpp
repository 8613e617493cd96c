#include "platform/process_umask.h"

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The usual mask, for a system that does not tell the process its own.
constexpr mode_t kFallbackUmask = 022;
constexpr char kUmaskField[] = "Umask:";

// umask() can only be read by setting it, which races with every other
// thread creating files; the kernel shows it in the status file instead.
mode_t ReadUmask() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) return kFallbackUmask;
    mode_t mask = kFallbackUmask;
    char line[256];
    const std::size_t fieldLength = std::strlen(kUmaskField);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, kUmaskField, fieldLength) != 0) continue;
        char* end = nullptr;
        const long value = std::strtol(line + fieldLength, &end, 8);
        if (end != line + fieldLength && value >= 0 && value <= 0777)
            mask = static_cast<mode_t>(value);
        break;
    }
    std::fclose(status);
    return mask;
}

// Read at start, before any thread of the program creates files.
[[maybe_unused]] const unsigned kUmaskAtStart = ProcessUmask();

}  // namespace

unsigned ProcessUmask() {
    static const mode_t mask = ReadUmask();
    return mask;
}
