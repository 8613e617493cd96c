#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "face/key_points.h"

// A file of the six key points, one a line: `NAME X Y` (names as
// KeyPointName gives them; pixels of the bitmap, x right, y down, a pixel's
// centre at whole numbers). Blank lines and lines starting with # are
// skipped.
class PointsFileError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Throws PointsFileError naming the problem and its line: an unknown or
// repeated name, a line of another form, a value that is not a number, or a
// missing name.
KeyPoints ParsePointsFile(std::string_view text);

// Throws PointsFileError for a point outside a W x H bitmap or eyes less than
// 2 pixels apart.
void CheckKeyPoints(const KeyPoints& points, int width, int height);

// The points in the file's form, every name in order, two decimals.
std::string FormatPointsFile(const KeyPoints& points);
