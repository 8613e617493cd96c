/*
 * Writes a text header followed by packed binary records, vertices first and then faces, straight
 * from the solid's arrays. The surface alone is the leading part of those same arrays, so only the
 * counts differ. The whole size is reserved at the start and the bytes then grow piece by piece,
 * while the meter advances in proportion to the bytes of each kind.
 */
#include "export/ply_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "export/growing_bytes.h"

namespace {

static_assert(std::endian::native == std::endian::little, "written as they lie in memory");

// Packed sizes without padding: 12 + 3 = 15 bytes a vertex, 1 + 12 = 13 a face. They must agree
// with the property lines in Header and with the offsets used when writing.
constexpr std::size_t kVertexBytes = 3 * sizeof(float) + 3;
constexpr std::size_t kFaceBytes = 1 + 3 * sizeof(std::int32_t);
constexpr std::uint8_t kCornersPerFace = 3;

// The order of the property lines is the order of the bytes in a record. The first vertex begins
// right after the newline of end_header.
std::string Header(std::size_t vertices, std::size_t faces) {
    return "ply\n"
           "format binary_little_endian 1.0\n"
           "comment Vornel relief, millimetres\n"
           "element vertex " +
           std::to_string(vertices) +
           "\n"
           "property float x\n"
           "property float y\n"
           "property float z\n"
           "property uchar red\n"
           "property uchar green\n"
           "property uchar blue\n"
           "element face " +
           std::to_string(faces) +
           "\n"
           "property list uchar int vertex_indices\n"
           "end_header\n";
}

}  // namespace

std::vector<std::uint8_t> EncodePly(const ReliefSolid& solid, bool surfaceOnly,
                                    ProgressMeter& meter) {
    const std::size_t vertices = surfaceOnly ? solid.surfaceVertices : solid.positions.size();
    const std::size_t faces = surfaceOnly ? solid.surfaceTriangles : solid.triangles.size();
    const std::string header = Header(vertices, faces);
    std::vector<std::uint8_t> bytes;
    // With the full size reserved, no later GrowBy moves the bytes already written.
    bytes.reserve(header.size() + kVertexBytes * vertices + kFaceBytes * faces);
    bytes.assign(header.begin(), header.end());
    // The vertices and the faces, each in proportion to its bytes.
    const double vertexShare = static_cast<double>(kVertexBytes * vertices) /
                               static_cast<double>(kVertexBytes * vertices + kFaceBytes * faces);
    // 1000 vertices and 2000 faces take 15000 and 26000 bytes, so the vertices get about 0.37 of
    // the step.
    meter.Part(0.0, vertexShare, vertices);
    // Rounded down to whole records, 1048576 / 15 = 69905, so no vertex is split between two
    // pieces.
    constexpr std::size_t kVerticesPerPiece = kPieceBytes / kVertexBytes;
    for (std::size_t first = 0; first < vertices; first += kVerticesPerPiece) {
        const std::size_t last = std::min(vertices, first + kVerticesPerPiece);
        std::uint8_t* at = GrowBy(bytes, kVertexBytes * (last - first));
        for (std::size_t i = first; i < last; ++i) {
            // Called before the record is written: i is the number already finished.
            meter.Done(i);
            const Vec3& p = solid.positions[i];
            const float xyz[3] = {p.x, p.y, p.z};
            std::memcpy(at, xyz, sizeof xyz);
            const Rgb8 colour = solid.ColourOf(i);
            at[12] = colour.r;
            at[13] = colour.g;
            at[14] = colour.b;
            at += kVertexBytes;
        }
    }
    meter.Part(vertexShare, 1.0, faces);
    constexpr std::size_t kFacesPerPiece = kPieceBytes / kFaceBytes;
    for (std::size_t first = 0; first < faces; first += kFacesPerPiece) {
        const std::size_t last = std::min(faces, first + kFacesPerPiece);
        std::uint8_t* at = GrowBy(bytes, kFaceBytes * (last - first));
        for (std::size_t i = first; i < last; ++i) {
            meter.Done(i);
            const Triangle& t = solid.triangles[i];
            // Indexes stay far below 2^31: the same bits as the int the header names.
            const std::uint32_t corners[3] = {t.a, t.b, t.c};
            *at = kCornersPerFace;
            // The indexes start at an odd offset within the record, so they are copied as bytes
            // rather than stored through an integer pointer.
            std::memcpy(at + 1, corners, sizeof corners);
            at += kFaceBytes;
        }
    }
    return bytes;
}
