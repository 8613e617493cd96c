#pragma once

#include <vector>

#include "face/face_picture.h"
#include "face/head_form.h"

class FaceWarp;

// The head's outline from the person's own pixels (hair, headwear, ears,
// neck, shoulders) found in the photograph, as FillHead reads it: for every
// point of the person how far inside it lies; every background point at -1/2
// (how far outside a point lies is never read, so it is not measured). Where
// the face reaches the outline, the head form takes over its edge (FillHead).
HeadOutline PersonOutlineField(const PixelMask& person);

// Shapes the head form filled within the person's outline (the points above
// 0): hair and headwear kept softly below the forehead's height; below the
// chin the neck, shoulders and clothes a form of their own, rounded across
// their width from 0 at the outline to a little over half of the forehead's
// height where the body is deepest inside it (the picture's edges are no
// outline), the head running into it over a few centimetres. grid: row-major,
// top row first; the face's points (onFace) stay as they are.
void SettlePersonHead(std::vector<double>& grid, const std::vector<bool>& onFace, int width,
                      int height, const FaceWarp& warp);
