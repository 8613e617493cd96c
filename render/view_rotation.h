#pragma once

// A point or direction in double precision.
struct Vec3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The turn of the relief as the main window's front view turns it, taken from
// the relief mesh's axes (x column, y row from the bottom, z depth toward the
// viewer) to the view's (x to the right, y up, z toward the viewer). First the
// horizontal turn, in the plane of column and depth from the column toward
// the depth; then the tilt, in the plane of depth and row from the depth
// toward the row counted downward. A proper rotation, with true pi.
class ViewRotation {
public:
    ViewRotation(double turnDegrees, double tiltDegrees);

    Vec3d Apply(const Vec3d& v) const {
        return {m_[0][0] * v.x + m_[0][1] * v.y + m_[0][2] * v.z,
                m_[1][0] * v.x + m_[1][1] * v.y + m_[1][2] * v.z,
                m_[2][0] * v.x + m_[2][1] * v.y + m_[2][2] * v.z};
    }

    // The inverse turn: from the view's axes back to the relief's.
    Vec3d Unapply(const Vec3d& v) const {
        return {m_[0][0] * v.x + m_[1][0] * v.y + m_[2][0] * v.z,
                m_[0][1] * v.x + m_[1][1] * v.y + m_[2][1] * v.z,
                m_[0][2] * v.x + m_[1][2] * v.y + m_[2][2] * v.z};
    }

private:
    double m_[3][3];
};
