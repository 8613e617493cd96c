#pragma once

#include <span>
#include <vector>

#include "face/key_points.h"
#include "face/mean_face.h"

// A smooth warp of the mean face's frontal positions onto the picture through
// corresponding points: the similarity (scale, turn, shift; the mesh's y up
// becomes the picture's y down) that fits them best, followed by a thin-plate
// spline that carries every fitted point exactly onto its picture point. The
// individual proportions (eye distance, nose length, mouth width, jaw line)
// come through the spline; far from the points the warp tends to the affine.
class FaceWarp {
public:
    // from[i] on the mesh corresponds to to[i] on the picture; at least three
    // points, not all on one line.
    FaceWarp(std::span<const mean_face::FrontalPoint> from, std::span<const BitmapPoint> to);

    BitmapPoint operator()(mean_face::FrontalPoint p) const;
    // The similarity alone, and its scale in pixels per centimetre.
    BitmapPoint Similar(mean_face::FrontalPoint p) const;
    // The mesh position the similarity carries onto p.
    mean_face::FrontalPoint Unsimilar(BitmapPoint p) const;
    double Scale() const { return scale_; }

private:
    double scale_ = 1;
    double cosTurn_ = 1;  // scale * cos, scale * sin of the turn
    double sinTurn_ = 0;
    BitmapPoint shift_;
    std::vector<BitmapPoint> centres_;  // the fitted points after the similarity
    std::vector<BitmapPoint> weights_;  // the spline's weight of each centre, x and y
    double affine_[2][3] = {};          // x' = a0 + a1 x + a2 y, the same for y'
};
