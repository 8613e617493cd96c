#include "export/ply_file.h"

#include <bit>
#include <cstring>
#include <string>

namespace {

static_assert(std::endian::native == std::endian::little, "written as they lie in memory");

constexpr std::size_t kVertexBytes = 3 * sizeof(float) + 3;
constexpr std::size_t kFaceBytes = 1 + 3 * sizeof(std::int32_t);
constexpr std::uint8_t kCornersPerFace = 3;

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
    std::vector<std::uint8_t> bytes(header.size() + kVertexBytes * vertices + kFaceBytes * faces);
    std::memcpy(bytes.data(), header.data(), header.size());
    std::uint8_t* at = bytes.data() + header.size();
    for (std::size_t i = 0; i < vertices; ++i) {
        meter.Done(i / 2);
        const Vec3& p = solid.positions[i];
        const float xyz[3] = {p.x, p.y, p.z};
        std::memcpy(at, xyz, sizeof xyz);
        const Rgb8 colour = solid.ColourOf(i);
        at[12] = colour.r;
        at[13] = colour.g;
        at[14] = colour.b;
        at += kVertexBytes;
    }
    for (std::size_t i = 0; i < faces; ++i) {
        meter.Done(vertices / 2 + i / 2);
        const Triangle& t = solid.triangles[i];
        // Indexes stay far below 2^31: the same bits as the int the header names.
        const std::uint32_t corners[3] = {t.a, t.b, t.c};
        *at = kCornersPerFace;
        std::memcpy(at + 1, corners, sizeof corners);
        at += kFaceBytes;
    }
    return bytes;
}
