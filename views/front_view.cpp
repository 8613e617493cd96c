// The model turned by the two angles, drawn on the front view.
#include "ui/zelk_dlg.h"

void CZelkDlg::DrawFrontView() {}
