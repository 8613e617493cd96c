// The relief model file and its companion bitmap.
#include "ui/zelk_dlg.h"

void CZelkDlg::OnSaveModelAs() {}
void CZelkDlg::OnSaveModel() {}
void CZelkDlg::OnOpenModel() {}
