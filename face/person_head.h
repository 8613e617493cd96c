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

// Shapes the head form filled within the person's outline: hair and headwear
// kept softly below the forehead's height, the neck and shoulders below the
// chin sunk to a little over half of the head's height. grid: row-major, top
// row first; the face's points (onFace) stay as they are.
void SettlePersonHead(std::vector<double>& grid, const std::vector<bool>& onFace, int width,
                      int height, const FaceWarp& warp);
