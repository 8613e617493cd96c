#include "paint/filament_code.h"

#include <array>
#include <string>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
// A leaf (no split sides) whose state is in the high bits.
constexpr unsigned kStateShift = 2;
// The high bits of a leaf whose state follows in the next digit.
constexpr unsigned kStateFollows = 3;

std::string CodeOf(int filament) {
    const auto state = static_cast<unsigned>(filament);
    if (state < kStateFollows) return std::string(1, kHexDigits[state << kStateShift]);
    // Read from the last digit: the leaf's own digit comes last, its state before it.
    return std::string{kHexDigits[state - kStateFollows], kHexDigits[kStateFollows << kStateShift]};
}

const std::array<std::string, kLargestFilamentCode + 1>& Codes() {
    static const std::array<std::string, kLargestFilamentCode + 1> codes = [] {
        std::array<std::string, kLargestFilamentCode + 1> all{};
        for (int k = 1; k <= kLargestFilamentCode; ++k)
            all[static_cast<std::size_t>(k)] = CodeOf(k);
        return all;
    }();
    return codes;
}

}  // namespace

std::string_view FilamentCode(int filament) {
    if (filament < 1 || filament > kLargestFilamentCode) return {};
    return Codes()[static_cast<std::size_t>(filament)];
}
