// The model turned by the two angles, drawn on the front view.
#include <cmath>

#include "model/angle_units.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr double kPi = angle_units::kPi;
constexpr double kHalfTurn = angle_units::kHalfTurnDegrees;
constexpr double kFullTurn = 360.0;
// Stands in for a zero divisor, so that a point on the axis counts as lying
// on the negative side.
constexpr double kZeroDivisor = -0.0001;

// Polar angle in degrees of the point (divisor, numerator), from the positive
// divisor direction toward the positive numerator direction. The scale is
// applied as written, "x 180 / pi" left to right, never as one folded factor:
// the last bit decides pixel borders.
double PolarAngle(float numerator, double divisor) {
    const double b = numerator;
    double d = divisor;
    if (d == 0.0) d = kZeroDivisor;
    if (b >= 0.0 && d >= 0.0) return std::atan(b / d) * kHalfTurn / kPi;
    if (b >= 0.0 && d <= 0.0) return kHalfTurn - std::atan(b / (-d)) * kHalfTurn / kPi;
    if (b <= 0.0 && d <= 0.0) return std::atan(b / d) * kHalfTurn / kPi + kHalfTurn;
    return kFullTurn - std::atan((-b) / d) * kHalfTurn / kPi;
}

double ToRadians(double degrees) { return degrees * kPi / kHalfTurn; }

// Truncation toward zero lands in 1..limit-1 exactly when the float lies in
// [1, limit); testing the float first keeps NaN and huge values away from
// the integer conversion.
bool InsidePicture(float value, int limit) {
    return value >= 1.0f && value < static_cast<float>(limit);
}

}  // namespace

void CZelkDlg::DrawFrontView() {
    const int count = m_nPointCount;

    // Turn about the line of column 0 and depth 0.
    for (int i = 0; i < count; ++i) {
        const FacePoint& p = m_points[i];
        FacePoint& v = m_viewPoints[i];
        const double theta = PolarAngle(p.x, p.y) + static_cast<double>(m_nAngleH);
        const double depth = p.x;
        const double column = p.y;
        const double r = std::sqrt(depth * depth + column * column);
        const double rho = ToRadians(theta);
        v.x = static_cast<float>(r * std::sin(rho));
        v.y = static_cast<float>(r * std::cos(rho));
        v.z = p.z;
    }

    // Tilt about the line of row 0 and depth 0.
    for (int i = 0; i < count; ++i) {
        FacePoint& v = m_viewPoints[i];
        const double theta = PolarAngle(v.z, v.x) + static_cast<double>(m_nAngleV);
        const double depth = v.x;
        const double row = v.z;
        const double r = std::sqrt(depth * depth + row * row);
        const double rho = ToRadians(theta);
        v.x = static_cast<float>(r * std::cos(rho));
        v.z = static_cast<float>(r * std::sin(rho));
    }

    // Storage order: where points meet on a pixel, the last one stays.
    for (int i = 0; i < count; ++i) {
        const FacePoint& v = m_viewPoints[i];
        if (!InsidePicture(v.y, m_nImageWidth) || !InsidePicture(v.z, m_nImageHeight)) continue;
        const std::uint8_t* rgb = m_colors[i];
        m_frontView.SetPixel(static_cast<int>(v.y), static_cast<int>(v.z),
                             MakeColorRef(rgb[0], rgb[1], rgb[2]));
    }
}
