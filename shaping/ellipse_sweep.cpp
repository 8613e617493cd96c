// The concentric sweep of shrinking rings.
#include "ui/zelk_dlg.h"

void CZelkDlg::SweepEllipse() {}
