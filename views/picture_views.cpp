// Clearing the picture areas and the ellipse tool's white marks.
#include "ui/zelk_dlg.h"

void CZelkDlg::ClearPictureViews() {
    m_frontView.Clear();
    m_photoView.Clear();
}

void CZelkDlg::ClearSideSectionView() { m_sideSectionView.Clear(); }

void CZelkDlg::ClearTopSectionView() { m_topSectionView.Clear(); }

void CZelkDlg::MarkFrontPixel(int x, int y) {
    if (!surfaces::InFrontPicture(x, y, m_nImageWidth, m_nImageHeight)) return;
    m_frontView.SetPixel(x - surfaces::kFrontOriginX, y - surfaces::kFrontOriginY, kWhite);
}
