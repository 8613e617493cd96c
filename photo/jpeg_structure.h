#pragma once

#include <cstddef>
#include <cstdint>

// Whether a JPEG file ends before its picture does: its segments run past the
// end of the file, or no end-of-image marker follows the first scan. The
// reader fills what is missing with grey and calls that a success, so this is
// checked first. Bytes that do not parse as JPEG segments count as not cut
// short: the reader judges those.
bool JpegIsCutShort(const std::uint8_t* bytes, std::size_t size);
