#pragma once

#include "model/relief_view.h"

class QWidget;

// "3Dデータを書き出す(&E)...": asks for the size (ExportDialog), then for the
// file, whose type chooses the format (STL, 3MF, OBJ, PLY or a PNG height
// map), and writes it. A relief that makes no such file, or a file that cannot
// be written, is reported in a message box; nothing is written then.
void RunExport(QWidget* parent, const ReliefView& relief);
