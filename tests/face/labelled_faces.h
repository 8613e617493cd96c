#pragma once

// Face pictures with points labelled by eye on the person and on the
// backdrop: the sample face as it is, on a busy backdrop, in a cap reaching
// the top edge, and cropped so tight that the hair runs off the picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "face/face_picture.h"
#include "face/key_points.h"

namespace labelled_faces {

// The sample face's six points as a person would place them.
inline const KeyPoints kKeys = {{{48, 64}, {79, 65}, {63, 81}, {50, 96}, {76, 96}, {63, 117}}};

// Labelled by eye on samples/face-130x150.bmp, each at least 3 points from
// where person and backdrop meet: hair on top and at both sides, the cheek
// by the hair, neck, the suit and its silver sleeve; the backdrop in the top
// corners, beside the hair and above the shoulders.
inline const std::vector<BitmapPoint> kPerson = {
    {65, 10}, {45, 20}, {85, 15},  {20, 45},  {15, 60},  {110, 45}, {110, 60}, {105, 75}, {25, 70},
    {35, 80}, {60, 125}, {75, 122}, {40, 140}, {90, 140}, {60, 145}, {25, 115}, {95, 140}, {10, 140}};
inline const std::vector<BitmapPoint> kBackdrop = {{5, 5},    {20, 10},  {110, 10}, {125, 30},
                                            {125, 100}, {115, 120}, {5, 90},  {5, 30},
                                            {22, 95},  {100, 100}, {122, 135}};

inline void Paint(FacePicture& picture, int column, int row, std::array<std::uint8_t, 3> rgb) {
    for (int c = 0; c < 3; ++c)
        picture.rgb[3 * (static_cast<std::size_t>(row) * picture.width + column) + c] = rgb[c];
}

inline void PaintWhere(FacePicture& picture, const std::function<bool(int, int)>& where,
                const std::function<std::array<std::uint8_t, 3>(int, int)>& colour) {
    for (int row = 0; row < picture.height; ++row)
        for (int column = 0; column < picture.width; ++column)
            if (where(column, row)) Paint(picture, column, row, colour(column, row));
}

// The sample's pale backdrop (not the face's oval, not the silver sleeve
// below the shoulders' height) turned into blocks of random colours.
inline FacePicture OnBusyBackdrop(const FacePicture& face) {
    constexpr int kBlock = 5;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> level(0, 255);
    std::vector<std::array<std::uint8_t, 3>> blocks;
    const int across = face.width / kBlock + 1, down = face.height / kBlock + 1;
    for (int i = 0; i < across * down; ++i)
        blocks.push_back({static_cast<std::uint8_t>(level(random)),
                          static_cast<std::uint8_t>(level(random)),
                          static_cast<std::uint8_t>(level(random))});
    FacePicture busy = face;
    PaintWhere(
        busy,
        [&](int column, int row) {
            const std::uint8_t* rgb = face.At(column, row);
            const int least = std::min({rgb[0], rgb[1], rgb[2]});
            const int most = std::max({rgb[0], rgb[1], rgb[2]});
            const double u = (column - 63) / 30.0, v = (row - 85) / 40.0;
            return least > 150 && most - least < 45 && u * u + v * v >= 1 && row < 100;
        },
        [&](int column, int row) { return blocks[(row / kBlock) * across + column / kBlock]; });
    return busy;
}

// A top hat over the hair: its crown from the top edge down to the forehead,
// its brim wider than the head.
inline FacePicture InACap(const FacePicture& face) {
    FacePicture capped = face;
    PaintWhere(
        capped,
        [](int column, int row) {
            const double u = (column - 64) / 52.0, v = (row - 40) / 5.0;
            return (std::abs(column - 64) <= 36 && row <= 40) || u * u + v * v <= 1;
        },
        [](int, int) { return std::array<std::uint8_t, 3>{30, 40, 120}; });
    return capped;
}

inline FacePicture Cropped(const FacePicture& face, int left, int top, int width, int height) {
    FacePicture crop{width, height, {}};
    for (int row = top; row < top + height; ++row)
        crop.rgb.insert(crop.rgb.end(), face.At(left, row), face.At(left + width, row));
    return crop;
}

inline std::vector<BitmapPoint> Shifted(std::vector<BitmapPoint> points, double dx, double dy) {
    for (BitmapPoint& p : points) p = {p.x + dx, p.y + dy};
    return points;
}

inline KeyPoints ShiftedKeys(double dx, double dy) {
    KeyPoints keys = kKeys;
    for (BitmapPoint& p : keys) p = {p.x + dx, p.y + dy};
    return keys;
}

struct LabelledCase {
    const char* name;
    std::function<FacePicture(const FacePicture&)> make;
    KeyPoints keys;
    std::vector<BitmapPoint> person;
    std::vector<BitmapPoint> backdrop;
};

inline std::vector<LabelledCase> LabelledCases() {
    // The tight crop: the hair runs off the left, right and top edges.
    constexpr int kLeft = 16, kTop = 6;
    return {
        {"plain backdrop", [](const FacePicture& f) { return f; }, kKeys, kPerson, kBackdrop},
        {"busy backdrop", OnBusyBackdrop, kKeys, kPerson, kBackdrop},
        {"cap touching the top edge", InACap, kKeys,
         {{64, 2}, {32, 10}, {96, 10}, {40, 35}, {88, 35}, {20, 60}, {110, 60}, {35, 80},
          {60, 125}, {40, 140}, {90, 140}},
         {{5, 5}, {20, 10}, {110, 10}, {122, 20}, {5, 30}, {5, 90}, {22, 95}, {100, 100},
          {125, 100}}},
        {"cropped tight", [](const FacePicture& f) { return Cropped(f, kLeft, kTop, 98, 144); },
         ShiftedKeys(-kLeft, -kTop),
         Shifted({{17, 51}, {112, 50}, {65, 7}, {45, 20}, {85, 15}, {35, 80}, {60, 125},
                  {40, 140}, {90, 140}},
                 -kLeft, -kTop),
         Shifted({{20, 10}, {110, 10}, {22, 95}, {100, 100}}, -kLeft, -kTop)},
    };
}

}  // namespace labelled_faces
