#pragma once

#include <QString>

#include "export/export_format.h"
#include "model/relief_view.h"

class QWidget;

// "3Dデータを書き出す(&E)...": asks for the format and the size
// (ExportDialog), then for the file, suggesting SuggestedExportPath, and
// writes it off the GUI thread with a progress dialog whose キャンセル leaves
// every file as it was (ExportWithProgress); its folder is kept for the next export. Before any file is replaced (for OBJ also the
// .mtl and .png beside it) one question names them all. A relief that makes no such file, an
// encoder's failure or a file that cannot be written is reported in a message box; nothing is
// written then.
void RunExport(QWidget* parent, const ReliefView& relief);

// The save dialog's suggestion: the face's name (the model file's, else the
// photograph's) with the format's extension, in lastFolder (the last
// export's) when there is one, else beside the model, else beside the
// photograph.
QString SuggestedExportPath(const QString& lastFolder, const ReliefView& relief,
                            ExportFormat format);
