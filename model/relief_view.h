#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "model/face_model.h"
#include "model/face_point.h"

// A read-only look at the face model for the additions around the main window
// (3D view, export, history). Valid until the model next changes.
struct ReliefView {
    bool loaded = false;
    int width = 0;   // W, columns
    int height = 0;  // H, rows
    // W x H points and colours in the model's order: bottom row first.
    std::span<const FacePoint> points;
    std::span<const std::uint8_t[3]> colors;  // R, G, B; black on grid lines
    std::string_view sourcePath;              // the photograph the colours come from

    int PointCount() const { return static_cast<int>(points.size()); }
    float DepthAt(int column, int row) const {
        return points[face_model::IndexOf(column, row, width, height)].x;
    }
};
