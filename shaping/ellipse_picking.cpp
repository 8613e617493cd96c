// The three clicks of the ellipse tool.
#include <cmath>

#include "ui/tool_state.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr double kMinClickDistance = 5.0;
// In raise mode the short-diameter end must lie well inside the long diameter's reach.
constexpr double kRaiseReach = 0.8;
// Keeps the long diameter off the exact horizontal and vertical, where a slope is 0 or infinite.
constexpr double kNudge = 0.0001;

// m_pick holds P1, P2, P3 as x, y pairs.
constexpr int kX1 = 0, kY1 = 1, kX2 = 2, kY2 = 3, kX3 = 4, kY3 = 5;

double Distance(double xa, double ya, double xb, double yb) {
    const double dx = xa - xb;
    const double dy = ya - yb;
    return std::sqrt(dx * dx + dy * dy);
}

// The foot of the perpendicular from (x3, y3) onto the perpendicular bisector
// of P1P2: the click slid parallel to the long diameter onto the bisector.
PointD OntoBisector(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double sign = ((x2 > x1 && y2 > y1) || (x1 > x2 && y1 > y2)) ? 1.0 : -1.0;
    double run = std::fabs(x2 - x1);
    if (run == 0.0) run = kNudge;
    const double slope = sign * std::fabs(y2 - y1) / run;
    const double normal = -1.0 / slope;
    const double throughClick = y3 - slope * x3;
    const double midX = std::fmin(x1, x2) + (std::fmax(x1, x2) - std::fmin(x1, x2)) / 2.0;
    const double midY = std::fmin(y1, y2) + (std::fmax(y1, y2) - std::fmin(y1, y2)) / 2.0;
    const double throughMid = midY - normal * midX;
    const double x = (throughMid - throughClick) / (slope - normal);
    return {x, normal * x + throughMid};
}

// The phases shared by both modes; raise only narrows the accepted third click.
void PickEllipse(CZelkDlg& dlg, int x, int y, bool raise) {
    double* pick = dlg.m_pick;
    switch (dlg.m_nClickPhase) {
        case tool::kFirstEnd:
            pick[kX1] = x;
            pick[kY1] = y;
            dlg.MarkFrontPixel(x, y);
            dlg.m_strPrompt = tool::kOtherEndPrompt;
            dlg.UpdateData(false);
            dlg.m_nClickPhase = tool::kOtherEnd;
            return;
        case tool::kOtherEnd:
            pick[kX2] = x;
            pick[kY2] = y;
            if (Distance(pick[kX1], pick[kY1], pick[kX2], pick[kY2]) < kMinClickDistance) return;
            dlg.MarkFrontPixel(x, y);
            dlg.m_strPrompt = tool::kShortDiameterPrompt;
            dlg.UpdateData(false);
            dlg.m_nClickPhase = tool::kShortEnd;
            return;
        case tool::kShortEnd: break;
        default: return;
    }

    pick[kX3] = x;
    pick[kY3] = y;
    if (pick[kY1] == pick[kY2]) pick[kY2] = pick[kY2] + kNudge;
    const double d13 = Distance(pick[kX1], pick[kY1], pick[kX3], pick[kY3]);
    const double d23 = Distance(pick[kX2], pick[kY2], pick[kX3], pick[kY3]);
    if (d13 < kMinClickDistance || d23 < kMinClickDistance) return;
    const double d12 = Distance(pick[kX1], pick[kY1], pick[kX2], pick[kY2]);
    const double reach = raise ? kRaiseReach * d12 : d12;
    if (!(reach > d13 && reach > d23)) return;

    const PointD apex =
        OntoBisector(pick[kX1], pick[kY1], pick[kX2], pick[kY2], pick[kX3], pick[kY3]);
    pick[kX3] = apex.x;
    pick[kY3] = apex.y;
    dlg.MarkFrontPixel(static_cast<int>(apex.x), static_cast<int>(apex.y));
    dlg.m_bAverage = raise ? 0 : 1;
    dlg.NotifyReliefChanging(ReliefChange::Shaped);
    dlg.SweepEllipse();
    dlg.DrawSideSections();
    dlg.DrawTopSections();
    dlg.m_nClickCount = 0;
    dlg.m_strMode = raise ? tool::kRaiseCaption : tool::kAverageCaption;
    dlg.m_strPrompt = tool::kFirstEndPrompt;
    dlg.UpdateData(false);
    dlg.m_nClickPhase = tool::kFirstEnd;
    dlg.NotifyReliefChanged(ReliefChange::Shaped);
}

}  // namespace

void CZelkDlg::OnLButtonDown() {
    // The pointer as it is now, not where the message says the button went down.
    const ClientPoint at = Host().CursorClientPos();
    if (!surfaces::InFrontPicture(at.x, at.y, m_nImageWidth, m_nImageHeight)) return;
    if (m_nToolMode == tool::kRaise)
        PickEllipseRaise(at.x, at.y);
    else if (m_nToolMode == tool::kAverage)
        PickEllipseAverage(at.x, at.y);
}

void CZelkDlg::PickEllipseRaise(int x, int y) {
    // A second click at the first click's height goes one pixel lower, so the
    // long diameter is never exactly horizontal.
    if (m_nClickCount == 0) m_nFirstClickY = y;
    if (m_nClickCount == 1 && y == m_nFirstClickY) y = y + 1;
    m_nClickCount += 1;
    PickEllipse(*this, x, y, true);
}

void CZelkDlg::PickEllipseAverage(int x, int y) { PickEllipse(*this, x, y, false); }
