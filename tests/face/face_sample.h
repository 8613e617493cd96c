#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "face/key_points.h"
#include "model/face_model.h"
#include "tests/support/test_window.h"
#include "ui/control_ids.h"

// A sample face bitmap opened in a headless main window.
struct FaceSample : TestWindow {
    explicit FaceSample(const std::string& name) {
        // A path joined, not strings added: GCC 12 warns falsely on the latter
        // where it is inlined (-Warray-bounds).
        host.QueueAnswer((std::filesystem::path(VORNEL_SOURCE_DIR) / "samples" / name).string());
        dlg->SendCommand(ids::kOpenImage);
    }
    ReliefView Relief() const { return dlg->Relief(); }
};

inline bool LandmarkModelPresent() {
    return std::filesystem::exists("/usr/share/dlib/shape_predictor_68_face_landmarks.dat");
}

// Depths (model order) read at a picture place, nearest pixel.
inline float DepthNear(const std::vector<float>& depths, int width, int height, BitmapPoint p) {
    const int column = std::clamp(static_cast<int>(std::lround(p.x)), 0, width - 1);
    const int row = std::clamp(static_cast<int>(std::lround(p.y)), 0, height - 1);
    return depths[face_model::IndexOf(column, row, width, height)];
}

// The picture place of the highest depth.
inline BitmapPoint HighestPlace(const std::vector<float>& depths, int width, int height) {
    const auto at = std::max_element(depths.begin(), depths.end()) - depths.begin();
    const int index = static_cast<int>(at);
    return {static_cast<double>(face_model::ColumnOf(index, width)),
            static_cast<double>(face_model::RowOf(index, width, height))};
}

// The largest difference between two neighbouring points.
inline float LargestStep(const std::vector<float>& depths, int width, int height) {
    float largest = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const float here = depths[face_model::IndexOf(column, row, width, height)];
            if (column + 1 < width)
                largest = std::max(
                    largest,
                    std::abs(here - depths[face_model::IndexOf(column + 1, row, width, height)]));
            if (row + 1 < height)
                largest = std::max(
                    largest,
                    std::abs(here - depths[face_model::IndexOf(column, row + 1, width, height)]));
        }
    return largest;
}
