// Clearing the picture areas and the ellipse tool's white marks.
#include "ui/zelk_dlg.h"

void CZelkDlg::ClearPictureViews() {
    m_frontView.Clear();
    m_photoView.Clear();
}

void CZelkDlg::ClearSideSectionView() { m_sideSectionView.Clear(); }

void CZelkDlg::ClearTopSectionView() { m_topSectionView.Clear(); }

void CZelkDlg::MarkFrontPixel(int x, int y) {
    // Widened: a click far outside the window must not overflow.
    const long long column = static_cast<long long>(x) - surfaces::kFrontOriginX;
    const long long row = static_cast<long long>(y) - surfaces::kFrontOriginY;
    if (column < 1 || column > m_nImageWidth - 1 || row < 1 || row > m_nImageHeight - 1) return;
    m_frontView.SetPixel(static_cast<int>(column), static_cast<int>(row), kWhite);
}
