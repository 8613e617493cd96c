#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "face/key_points.h"

class FaceMesh;
class FaceWarp;

// Markers that would fold the mean face over itself; names the markers at
// fault (Markers(): their indices, for a window to name them in its own words).
class FaceFoldError : public std::invalid_argument {
public:
    FaceFoldError(const std::string& reason, std::vector<int> markers);
    const std::vector<int>& Markers() const { return markers_; }

private:
    std::vector<int> markers_;
};

// Throws FaceFoldError unless the six points keep a face's order, measured
// along the eyes' line and across it: the left eye left of the right one (the
// face turned less than a quarter), the nose tip below the eyes, the mouth
// below the nose tip, the chin below the mouth, the mouth's left corner left
// of its right one and the corners apart.
void CheckFaceOrder(const KeyPoints& points);

// The part of the warped mean face that turns over (its triangles drawn the
// other way round): its share of the face's area and its area's centre.
struct TurnedOver {
    double share = 0;
    BitmapPoint centre;
};
TurnedOver TurnedOverPart(const FaceWarp& warp, const FaceMesh& face);

// Whether more of the warped face turns over than a faint crease.
bool Folds(const FaceWarp& warp, const FaceMesh& face);

// Throws FaceFoldError when the warp folds: the markers nearest the
// turned-over part are named.
void CheckNoFold(const FaceWarp& warp, const FaceMesh& face, const KeyPoints& points);
