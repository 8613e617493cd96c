// Opening and swapping 24-bit bitmaps, the grid re-reads and the photo view.
#include "ui/zelk_dlg.h"

void CZelkDlg::OnOpenImage() {}
void CZelkDlg::OnSwapImage() {}
void CZelkDlg::DrawPhotoView() {}
void CZelkDlg::OnRemoveGrid() {}
void CZelkDlg::OnAttachGrid() {}
