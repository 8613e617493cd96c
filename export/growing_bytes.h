#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A large encoding reserves its whole size beforehand, which touches no
// memory, and then grows its bytes a piece at a time: memory touched for the
// first time costs far more than writing it again (3 to 5 ms per MB on
// the shared machine), and so it is paid for between the encoding's reports
// rather than all before the first.
inline constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// count more bytes (zero) at the end of bytes; where they begin.
inline std::uint8_t* GrowBy(std::vector<std::uint8_t>& bytes, std::size_t count) {
    const std::size_t used = bytes.size();
    bytes.resize(used + count);
    return bytes.data() + used;
}
