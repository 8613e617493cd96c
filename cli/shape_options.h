#pragma once

#include <optional>
#include <string>

#include "face/key_points.h"
#include "glue/face_shape_step.h"

class CommandOptions;

// The options shared by `vornel-cli shape` and the window-script line
// `shape`: --points FILE (the six key points; no face is looked for then),
// --depth R (the depth ratio, 0.05 ... 1, default 0.35), --outline person|oval
// (default person) and --detail A (the photograph's detail, 0 ... 1).
inline constexpr char kShapeOptionsUsage[] =
    "[--points FILE] [--depth R] [--outline person|oval] [--detail A]";

struct ShapeOptionTexts {
    std::optional<std::string> points;
    std::optional<std::string> depth;
    std::optional<std::string> outline;
    std::optional<std::string> detail;
};

struct ShapeOptions {
    std::optional<KeyPoints> points;
    std::string pointsPath;
    FaceShapeSettings settings;
};

void AddShapeOptions(CommandOptions& commandLine, ShapeOptionTexts& texts);

// Checks the depth, outline and detail and reads the points file. Throws
// UsageError for a depth that is no number or lies outside 0.05 ... 1, an
// outline other than person or oval, a detail that is no number or lies
// outside 0 ... 1, PointsFileError (its message
// starting with the file's path) for a points file that is not one, and
// FileError for a points file that cannot be read.
ShapeOptions ReadShapeOptions(const ShapeOptionTexts& texts);
