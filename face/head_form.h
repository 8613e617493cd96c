#pragma once

#include <vector>

class FaceWarp;

// Where the head lies on a W x H picture: for every point (row-major, top
// row first) how far inside the head's outline it lies, in points; negative
// outside. Continuous across the picture, so that the outline is not bound
// to whole points.
struct HeadOutline {
    int width = 0;
    int height = 0;
    std::vector<double> inside;
};

// The head as an ellipse of the mean face's proportions (wider than the face
// by the ears and hair, higher by the skull) placed by the warp's similarity
// and kept off the picture's corners.
HeadOutline EllipseOutline(const FaceWarp& warp, int width, int height);

// What a sculptor puts around the face: the head goes on as a rounded form
// under forehead, hair and sides and falls softly to the background's 0 at
// its outline. Between the face and the outline the relief is a taut membrane
// with a slight even push, so it bulges gently and meets the face's edge with
// no step; over the last few points inside the outline it eases down to 0,
// whatever the outline's shape. The picture's own edges hold no value (the
// head runs on beyond them).
//
// grid: row-major, top row first; the face's points hold their depths, every
// other point NaN. Fills every NaN point; the face's points stay as they are
// but where they come within the last few points of the outline (or lie
// beyond it): there the head form takes their place.
// pxPerCm: the face's scale; unit: depth per centimetre of the mesh's z.
void FillHead(std::vector<double>& grid, const HeadOutline& outline, double pxPerCm, double unit);
