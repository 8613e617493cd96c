#pragma once

#include "model/relief_view.h"

class QWidget;

// "3Dデータを書き出す(&E)...": asks for the size (ExportDialog), then for the
// file, whose type chooses the format (STL, 3MF, OBJ, PLY or a PNG height
// map), and writes it. Before any file is replaced (for OBJ also the .mtl and
// .png beside it) one question names them all. A relief that makes no such
// file, an encoder's failure or a file that cannot be written is reported in
// a message box; nothing is written then.
void RunExport(QWidget* parent, const ReliefView& relief);
