#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/export_format.h"
#include "export/relief_export.h"
#include "platform/file.h"

class CZelkDlg;

// The window-script line `export PATH [options]`: writes the window's relief
// as the 3D view's "3Dデータを書き出す(&E)..." would.
struct ScriptExport {
    std::string path;
    ExportFormat format = ExportFormat::Stl;
    ExportOptions options;
    bool overwrite = false;  // --overwrite: files already there may be replaced
    // --paint-from own typed: the own colours are read (a script that does
    // not ask paints the photograph's colours, as scripts always have).
    bool ownColoursAsked = false;
};

// Parses what follows the keyword: PATH runs up to the first word that starts
// with "--". Throws std::invalid_argument for a missing path, an output type
// that cannot be written or a bad option.
ScriptExport ParseScriptExport(std::string_view rest);

// Nothing loaded, or a relief that cannot be exported: a message box on the
// window's host and nothing written. The error when a file cannot be written
// or is already there without --overwrite (nothing of the export is written
// then either).
std::optional<FileError> RunScriptExport(CZelkDlg& window, const ScriptExport& line);
