// One ring: its outline samples and the update of the points under them.
#include <cmath>

#include "model/angle_units.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr double kSampleStep = 0.5;
// Stands in for a zero run or slope of the long diameter.
constexpr double kGuard = 0.0001;
constexpr double kDegreesPerRadian = 57.295827908797776;
constexpr double kPi = angle_units::kPi;
constexpr double kHalfTurn = angle_units::kHalfTurnDegrees;
constexpr int kCapacity = face_model::kMaxOutlineSamples;
// A sample changes the point one index row below the one its mark lands on.
constexpr int kRowOffset = 6;
constexpr float kNeighbourhood = 9.0f;

// Appends one sample; false once the arrays are full.
bool Append(double* xs, double* ys, int& n, double x, double y) {
    if (n >= kCapacity) return false;
    xs[n] = x;
    ys[n] = y;
    ++n;
    return true;
}

// A placed coordinate as a whole pixel, truncated toward zero; false for one
// that is not a finite number or that no integer can hold.
bool ToPixel(double value, int& out) {
    constexpr double kLow = -2147483649.0;
    constexpr double kHigh = 2147483648.0;
    if (!(value > kLow && value < kHigh)) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

void CZelkDlg::TraceOutline(bool place) {
    const PointD a = m_axisA;
    const PointD b = m_axisB;
    const PointD v = m_apex;

    const double dxAB = a.x - b.x;
    const double dyAB = a.y - b.y;
    const double d = std::sqrt(dxAB * dxAB + dyAB * dyAB) / 2.0;

    double run = a.x - b.x;
    if (run == 0.0) run = kGuard;
    const bool rising = (a.x >= b.x && a.y >= b.y) || (a.x <= b.x && a.y <= b.y);
    double s = rising ? std::fabs((a.y - b.y) / run) : -std::fabs((a.y - b.y) / run);
    if (s == 0.0) s = kGuard;

    // Foot of the perpendicular from the apex onto the long diameter's line.
    const double footX = (v.x / s + v.y - a.y + s * a.x) / (1.0 / s + s);
    const double footY = v.y - footX / s + v.x / s;
    const double fx = v.x - footX;
    const double fy = v.y - footY;
    const double f = std::sqrt(fx * fx + fy * fy);
    m_dMinorRadius = f;

    m_centre = a.x < b.x ? PointD{a.x + d, a.y} : PointD{b.x + d, b.y};
    const PointD anchor = m_centre;

    const double phi = -std::atan(s) * kDegreesPerRadian;
    const double theta = phi * kPi / kHalfTurn;
    const double sinT = std::sin(theta);
    const double cosT = std::cos(theta);

    // Every half pixel along the long axis, then across it; each loop runs at
    // least once. Arrays that fill up end the sampling.
    int n = 0;
    bool room = true;
    double t = -d;
    do {
        const double h = f * std::sqrt(1.0 - (t * t) / (d * d));
        room = Append(m_outlineX, m_outlineY, n, t, h) && Append(m_outlineX, m_outlineY, n, t, -h);
        t = t + kSampleStep;
    } while (room && t <= d);
    double u = -f;
    while (room) {
        const double g = d * std::sqrt(1.0 - (u * u) / (f * f));
        room = Append(m_outlineX, m_outlineY, n, g, u) && Append(m_outlineX, m_outlineY, n, -g, u);
        u = u + kSampleStep;
        if (!(u <= f)) break;
    }

    const double x0 = m_outlineX[0];
    const double y0 = m_outlineY[0];
    const double shiftY = -(sinT * x0 + cosT * y0) - y0;
    const double shiftX = x0 - ((cosT * x0 - sinT * y0) - d);

    if (!place) return;
    for (int j = 0; j < n; ++j) {
        const double rx = cosT * m_outlineX[j] - sinT * m_outlineY[j];
        const double ry = sinT * m_outlineX[j] + cosT * m_outlineY[j];
        m_ringX[j] = rx + anchor.x - d + shiftX;
        m_ringY[j] = anchor.y - ry - shiftY;
        int px = 0;
        int py = 0;
        if (!ToPixel(m_ringX[j], px) || !ToPixel(m_ringY[j], py)) continue;
        MarkFrontPixel(px, py);
        UpdatePointAt(px, py);
    }
}

void CZelkDlg::UpdatePointAt(int x, int y) {
    const int width = m_nImageWidth;
    const int height = m_nImageHeight;
    // Widened: a sample far off the window must not overflow.
    const long long sampleColumn = static_cast<long long>(x) - surfaces::kFrontOriginX;
    const long long sampleRow = static_cast<long long>(height) + kRowOffset - y;
    if (sampleColumn < 1 || sampleColumn > width - 1 || sampleRow < 1 || sampleRow > height - 1)
        return;
    const int column = static_cast<int>(sampleColumn);
    const int indexRow = static_cast<int>(sampleRow);
    const int i = indexRow * width + column;
    if (m_visited[i] != 0) return;

    float& depth = m_points[i].x;
    if (m_bAverage == 0) {
        depth = static_cast<float>(m_dRingHeight + static_cast<double>(depth));
    } else {
        // Neighbours by flat index alone, in this order; a missing one counts
        // as the centre. The first point of the model never counts (j > 0).
        const int n = m_nPointCount;
        const int below = (indexRow - 1) * width + column;
        const int above = (indexRow + 1) * width + column;
        const int here = indexRow * width + column;
        struct Neighbour {
            int index;
            bool fromBelow;
        };
        const Neighbour neighbours[8] = {
            {below, true},     {above, false},    {here - 1, true},   {here + 1, false},
            {below - 1, true}, {below + 1, true}, {above - 1, false}, {above + 1, false},
        };
        const float centre = depth;
        float sum = centre;
        for (const Neighbour& nb : neighbours) {
            const bool present = nb.fromBelow ? nb.index > 0 : nb.index < n;
            sum = sum + (present ? m_points[nb.index].x : centre);
        }
        depth = sum / kNeighbourhood;
    }
    if (depth < 0.0f) depth = 0.0f;
    m_visited[i] = 1;
}
