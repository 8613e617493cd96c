// Depth profiles of every fifth column and every fifth stored row.
#include "ui/zelk_dlg.h"

void CZelkDlg::DrawSideSections() { ClearSideSectionView(); }

void CZelkDlg::DrawTopSections() { ClearTopSectionView(); }
