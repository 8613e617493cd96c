// One ring: its outline samples and the update of the points under them.
#include "ui/zelk_dlg.h"

void CZelkDlg::TraceOutline(bool) {}
void CZelkDlg::UpdatePointAt(int, int) {}
