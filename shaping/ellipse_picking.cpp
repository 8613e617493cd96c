// The three clicks of the ellipse tool.
#include "ui/zelk_dlg.h"

void CZelkDlg::OnLButtonDown() {}
void CZelkDlg::PickEllipseRaise(int, int) {}
void CZelkDlg::PickEllipseAverage(int, int) {}
