/*
 * Turns a finished solid into a binary STL held in one buffer: header and count first, then the
 * facets piece by piece in the order of the solid's triangles, with corners looked up by index.
 */
#include "export/stl_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "export/facet_normal.h"
#include "export/growing_bytes.h"

namespace {

// Floats and counts are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little, "STL is little-endian");

constexpr std::size_t kHeaderBytes = 80;
// Twelve 4-byte floats and the 2-byte attribute word, without padding.
constexpr std::size_t kFacetBytes = 50;
constexpr std::size_t kFacetsPerPiece = kPieceBytes / kFacetBytes;
// Must not begin with "solid", which readers take for a text STL.
constexpr std::string_view kHeader = "Vornel relief, binary STL, millimetres";

// Returns the position after the 12 bytes written, so that calls chain. Copied bytewise because
// facets 50 bytes apart leave floats unaligned: the second starts at byte 134.
std::uint8_t* Put(std::uint8_t* at, const Vec3& v) {
    const float xyz[3] = {v.x, v.y, v.z};
    std::memcpy(at, xyz, sizeof xyz);
    return at + sizeof xyz;
}

}  // namespace

std::vector<std::uint8_t> EncodeStl(const ReliefSolid& solid, ProgressMeter& meter) {
    const auto count = static_cast<std::uint32_t>(solid.triangles.size());
    std::vector<std::uint8_t> bytes;
    // Room for the whole file: a 2 x 2 grid gives 12 triangles, so 84 + 600 = 684 bytes.
    bytes.reserve(kHeaderBytes + sizeof count + kFacetBytes * count);
    bytes.resize(kHeaderBytes + sizeof count, 0);
    std::memcpy(bytes.data(), kHeader.data(), kHeader.size());
    std::memcpy(bytes.data() + kHeaderBytes, &count, sizeof count);
    for (std::size_t first = 0; first < solid.triangles.size(); first += kFacetsPerPiece) {
        const std::size_t last =
            std::min<std::size_t>(solid.triangles.size(), first + kFacetsPerPiece);
        std::uint8_t* at = GrowBy(bytes, kFacetBytes * (last - first));
        for (std::size_t i = first; i < last; ++i) {
            // Called before the facet is written, so i is the number already finished.
            meter.Done(i);
            const Triangle& t = solid.triangles[i];
            const Vec3& a = solid.positions[t.a];
            const Vec3& b = solid.positions[t.b];
            const Vec3& c = solid.positions[t.c];
            at = Put(at, FacetNormal(a, b, c));
            at = Put(at, a);
            at = Put(at, b);
            at = Put(at, c);
            at += 2;  // attribute byte count, already 0
        }
    }
    return bytes;
}
