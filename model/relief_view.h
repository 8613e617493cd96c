#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "model/face_model.h"
#include "model/face_point.h"

// A read-only look at the face model for the additions around the main window
// (3D view, export, history, face shape). Valid until the model next changes.
struct ReliefView {
    bool loaded = false;
    int width = 0;   // W, columns
    int height = 0;  // H, rows
    // W x H points and colours in the model's order: bottom row first.
    std::span<const FacePoint> points;
    std::span<const std::uint8_t[3]> colors;  // R, G, B; black on grid lines
    // The photograph's own pixels in the same order, as read when it was opened
    // or swapped in: never grid lines, and unaffected by later changes to the file.
    std::span<const std::uint8_t[3]> photo;
    std::string_view sourcePath;  // the photograph the colours come from
    std::string_view modelPath;   // the model file last saved or opened; empty if none
    int angleH = 0;               // the main window's turn, in degrees
    int angleV = 0;
    bool gridOff = false;    // the grid lines were taken off the colours
    bool averaging = false;  // the last accepted ellipse averaged rather than raised
    int pickedClicks = 0;    // clicks of an ellipse picked in part: 0, 1 or 2

    int PointCount() const { return static_cast<int>(points.size()); }
    float DepthAt(int column, int row) const {
        return points[face_model::IndexOf(column, row, width, height)].x;
    }
};
