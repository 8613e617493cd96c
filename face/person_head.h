#pragma once

#include <vector>

#include "face/face_picture.h"

class FaceWarp;

// The head form within the person's own outline: around the face the relief
// rises as a taut membrane with a slight even push over the person's pixels
// (hair, headwear, ears, neck, shoulders), held at 0 on the background and
// running on past the picture's edges where the person reaches them. So that
// the face never stands as a cliff over the background, a band of a few
// points around the face always belongs to the membrane. Hair and headwear
// are kept softly below the forehead's height; below the chin the neck and
// shoulders sink to a little over half of the membrane's height.
//
// grid: row-major, top row first; the face's pixels hold their depths, every
// other pixel NaN. Fills every NaN pixel; the face's pixels stay as they are.
// unit: depth per centimetre of the mesh's z.
void FillPersonHead(std::vector<double>& grid, int width, int height, const FaceWarp& warp,
                    double unit, const PixelMask& person);
