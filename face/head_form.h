#pragma once

#include <vector>

class FaceWarp;

// What a sculptor puts around the face: the head goes on as a rounded form
// under forehead, hair and sides, and falls smoothly to the background's 0.
// The head is an ellipse of the mean face's proportions (wider than the face
// by the ears and hair, higher by the skull) placed by the warp's similarity
// and kept off the picture's corners. Between the face and the head's outline
// the relief is a taut membrane with a slight even push, so it bulges gently
// and has no cliff: it meets the face's edge and the outline's 0 with no step.
//
// grid: row-major, top row first; the face's pixels hold their depths, every
// other pixel NaN. Fills every NaN pixel; the face's pixels stay as they are.
// unit: depth per centimetre of the mesh's z.
void FillHead(std::vector<double>& grid, int width, int height, const FaceWarp& warp, double unit);
