// Saving the front view as a 24-bit bitmap.
#include "ui/zelk_dlg.h"

void CZelkDlg::OnSaveImageAs() {}
