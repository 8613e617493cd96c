#pragma once

#include <string>
#include <vector>

#include "export/export_format.h"
#include "export/export_options.h"
#include "model/relief_view.h"
#include "platform/file_set.h"

class QWidget;

// Encodes an export (EncodeExport) on a worker thread while a progress
// dialog (「書き出しています…」, キャンセル) shows how far it has come; the
// window stays responsive. The points are copied first, so the relief may
// change meanwhile. Returns the files to write; throws what EncodeExport
// throws, and ExportCancelled once キャンセル was pressed (even when the
// encoder had just finished: nothing is to be written then).
std::vector<FileContent> EncodeWithProgress(QWidget* parent, const ReliefView& relief,
                                            ExportFormat format, const ExportOptions& options,
                                            const std::string& path);
