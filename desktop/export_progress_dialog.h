#pragma once

#include "export/export_job.h"

class QWidget;

// Runs the export (ExportRelief: encoding and the all-or-nothing write) on a
// worker thread while a progress dialog 「3Dデータの書き出し」 (「書き出しています…」,
// キャンセル) shows how far it has come; the window stays responsive, and the
// job holds its own copy of the relief. Returns once the worker has ended;
// throws what ExportRelief throws, ExportCancelled when キャンセル was heard
// before the files were renamed into place (nothing written then).
void ExportWithProgress(QWidget* parent, const ExportJob& job);
