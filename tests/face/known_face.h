#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "face/face_light.h"
#include "face/face_picture.h"
#include "face/key_points.h"

// The rendered face of known shape in tests/face/data (see its README).
inline constexpr int kKnownWidth = 130;
inline constexpr int kKnownHeight = 150;
inline constexpr double kKnownPxPerMm = 0.56943;

inline std::string KnownFacePath(const std::string& name) {
    return std::string(VORNEL_SOURCE_DIR) + "/tests/face/data/" + name;
}

// Its true depth in pixels, rows top first, NaN off the mesh.
inline std::vector<double> KnownFaceDepth() {
    std::ifstream in(KnownFacePath("known-face-depth-130x150.f32"), std::ios::binary);
    std::vector<double> depth;
    float mm = 0;
    while (in.read(reinterpret_cast<char*>(&mm), sizeof mm)) depth.push_back(mm * kKnownPxPerMm);
    return depth;
}

// Its 68 landmarks projected onto the picture, as x y lines.
inline Landmarks KnownFaceLandmarks() {
    std::ifstream in(KnownFacePath("known-face-landmarks-130x150.txt"));
    Landmarks landmarks{};
    for (BitmapPoint& p : landmarks) in >> p.x >> p.y;
    return landmarks;
}

// Its inner face, 1 inside, rows top first.
inline std::vector<std::uint8_t> KnownFaceInner() {
    std::ifstream in(KnownFacePath("known-face-inner-130x150.u8"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Its picture, read from the plain 24-bit bitmap.
inline FacePicture KnownFacePicture() {
    std::ifstream in(KnownFacePath("known-face-130x150.bmp"), std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    constexpr std::size_t kHeader = 54;
    const std::size_t stride = (3 * kKnownWidth + 3) / 4 * 4;
    FacePicture picture{kKnownWidth, kKnownHeight,
                        std::vector<std::uint8_t>(3u * kKnownWidth * kKnownHeight)};
    if (bytes.size() < kHeader + stride * kKnownHeight) return {};
    for (int row = 0; row < kKnownHeight; ++row)
        for (int column = 0; column < kKnownWidth; ++column) {
            const std::uint8_t* bgr =
                &bytes[kHeader + (kKnownHeight - 1 - row) * stride + 3 * column];
            std::uint8_t* rgb = &picture.rgb[3 * (static_cast<std::size_t>(row) * kKnownWidth +
                                                  column)];
            rgb[0] = bgr[2], rgb[1] = bgr[1], rgb[2] = bgr[0];
        }
    return picture;
}

// A depth grid's unit normals by plain central differences (x right, y up,
// z towards the viewer); NaN where a neighbour across or along is missing.
inline std::vector<SurfaceNormal> CentralNormals(const std::vector<double>& depth, int width,
                                                 int height) {
    const double nan = std::nan("");
    std::vector<SurfaceNormal> normals(depth.size(), SurfaceNormal{nan, nan, nan});
    for (int row = 1; row + 1 < height; ++row)
        for (int column = 1; column + 1 < width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width + column;
            const double dx = (depth[i + 1] - depth[i - 1]) / 2;
            const double dDown = (depth[i + width] - depth[i - width]) / 2;
            if (std::isnan(dx) || std::isnan(dDown)) continue;
            const double length = std::sqrt(1 + dx * dx + dDown * dDown);
            normals[i] = {-dx / length, dDown / length, 1 / length};
        }
    return normals;
}

inline double AngleDegrees(const SurfaceNormal& a, const SurfaceNormal& b) {
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
    return std::acos(std::clamp(dot, -1.0, 1.0)) * 180 / 3.14159265358979;
}
