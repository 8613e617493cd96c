// The concentric sweep of shrinking rings.
#include <cmath>
#include <cstring>
#include <utility>

#include "ui/zelk_dlg.h"

namespace {

constexpr double kNudge = 0.0001;
// The program's right angle; the small difference from the true one tilts
// the apex's path and can end a sweep over a near-horizontal diameter early.
constexpr double kRightAngle = 1.57079;
constexpr double kFirstShrink = 1.0;
constexpr double kShrinkGrowth = 0.7;
constexpr double kHeightUnit = 10.0;

double MidOf(double p, double q) { return p > q ? (p - q) / 2.0 + q : (q - p) / 2.0 + p; }

}  // namespace

void CZelkDlg::SweepEllipse() {
    PointD a1{m_pick[0], m_pick[1]};
    PointD a2{m_pick[2], m_pick[3]};
    const PointD q{m_pick[4], m_pick[5]};
    if (a1.x == a2.x) a2.x = a2.x + kNudge;
    if (a1.x > a2.x) std::swap(a1, a2);
    const double mx = (a2.x - a1.x) / 2.0 + a1.x;
    const double my = MidOf(a1.y, a2.y);

    m_axisA = a1;
    m_axisB = a2;
    m_apex = q;
    TraceOutline(false);
    const double f = m_dMinorRadius;

    const double dx = m_axisA.x - m_axisB.x;
    const double dy = m_axisA.y - m_axisB.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double alpha =
        std::atan(std::fabs(m_axisA.y - m_axisB.y) / std::fabs(m_axisA.x - m_axisB.x));
    const double beta = kRightAngle - alpha;
    const double ratio = 2.0 * f / length;
    const double cosA = std::cos(alpha);
    const double sinA = std::sin(alpha);
    const double cosB = std::cos(beta);
    const double sinB = std::sin(beta);

    std::memset(m_visited, 0, sizeof m_visited);
    const double h = m_nHeightStep / kHeightUnit;
    m_dRingHeight = h;

    // Every ring is placed from the starting copies, w pixels in from the ends.
    for (double w = kFirstShrink;; w = w + kShrinkGrowth) {
        const double ex = cosA * w;
        const double ey = sinA * w;
        const double vx = cosB * (w * ratio);
        const double vy = sinB * (w * ratio);

        PointD& a = m_axisA;
        PointD& b = m_axisB;
        a.x = a1.x + ex;
        b.x = a2.x - ex;
        if (a.x > b.x) break;
        if (b.y > a.y) {
            a.y = a1.y + ey;
            b.y = a2.y - ey;
            if (a.y > b.y) break;
        } else {
            a.y = a1.y - ey;
            b.y = a2.y + ey;
            if (a.y < b.y) break;
        }

        // Which side of the current midpoint the apex lies on picks the
        // direction it moves in; a later case that also applies wins.
        PointD& v = m_apex;
        const double o = v.x - (std::fabs(b.x - a.x) / 2.0 + a.x);
        const double p = v.y - MidOf(b.y, a.y);
        bool stop = false;
        if (o <= 0.0 && p <= 0.0) {
            v = {q.x + vx, q.y + vy};
            stop = v.x > mx || v.y > my;
        }
        if (!stop && o >= 0.0 && p >= 0.0) {
            v = {q.x - vx, q.y - vy};
            stop = v.x < mx || v.y < my;
        }
        if (!stop && o >= 0.0 && p <= 0.0) {
            v = {q.x - vx, q.y + vy};
            stop = v.x < mx || v.y > my;
        }
        if (!stop && o <= 0.0 && p >= 0.0) {
            v = {q.x + vx, q.y - vy};
            stop = v.x > mx || v.y < my;
        }
        if (stop) break;

        TraceOutline(true);
        m_dRingHeight = h + m_dRingHeight;
    }
    DrawFrontView();
}
