// Clearing the picture areas and the ellipse tool's white marks.
#include "ui/tool_state.h"
#include "ui/zelk_dlg.h"

void CZelkDlg::ClearPictureViews() {
    m_frontView.Clear();
    m_photoView.Clear();
}

void CZelkDlg::ClearSideSectionView() { m_sideSectionView.Clear(); }

void CZelkDlg::ClearTopSectionView() { m_topSectionView.Clear(); }

void CZelkDlg::MarkFrontPixel(int x, int y) {
    if (!surfaces::InFrontPicture(x, y, m_nImageWidth, m_nImageHeight)) return;
    const int viewX = x - surfaces::kFrontOriginX;
    const int viewY = y - surfaces::kFrontOriginY;
    // The first two clicks' marks remember what they covered, for taking a click back.
    CoveredPixel covered{
        true, viewX, viewY, m_frontView.GetPixel(viewX, viewY), m_frontView.Generation(), 0};
    m_frontView.SetPixel(viewX, viewY, kWhite);
    covered.after = m_frontView.Generation();
    if (m_nClickPhase == tool::kFirstEnd || m_nClickPhase == tool::kOtherEnd)
        m_coveredByMark[m_nClickPhase] = covered;
}
