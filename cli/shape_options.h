#pragma once

#include <optional>
#include <string>

#include "face/face_depths.h"
#include "face/key_points.h"

namespace CLI {
class App;
}

// The options shared by `vornel-cli shape` and the window-script line
// `shape`: --points FILE (the six key points; no face is looked for then) and
// --depth R (the depth ratio, 0.05 ... 1, default 0.35).
inline constexpr char kShapeOptionsUsage[] = "[--points FILE] [--depth R]";

struct ShapeOptionTexts {
    std::optional<std::string> points;
    std::optional<std::string> depth;
};

struct ShapeOptions {
    std::optional<KeyPoints> points;
    std::string pointsPath;
    double depthRatio = kDefaultDepthRatio;
};

void AddShapeOptions(CLI::App& app, ShapeOptionTexts& texts);

// Checks the depth and reads the points file. Throws UsageError for a depth
// that is no number or lies outside 0.05 ... 1, PointsFileError (its message
// starting with the file's path) for a points file that is not one, and
// FileError for a points file that cannot be read.
ShapeOptions ReadShapeOptions(const ShapeOptionTexts& texts);
