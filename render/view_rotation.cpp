#include "render/view_rotation.h"

#include <cmath>
#include <numbers>

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

ViewRotation::ViewRotation(double turnDegrees, double tiltDegrees) {
    const double ch = std::cos(Radians(turnDegrees));
    const double sh = std::sin(Radians(turnDegrees));
    const double cv = std::cos(Radians(tiltDegrees));
    const double sv = std::sin(Radians(tiltDegrees));
    // Turn: column' = column cos h - depth sin h, depth' = column sin h + depth cos h.
    // Tilt, with the row counted downward (-y): depth'' = depth' cos v + y sin v,
    // up = y cos v - depth' sin v.
    const double rows[3][3] = {
        {ch, 0.0, -sh},
        {-sv * sh, cv, -sv * ch},
        {cv * sh, sv, cv * ch},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m_[r][c] = rows[r][c];
}
