#pragma once

#include "platform/window_host.h"

// The file dialogs of the File menu: one filter entry each, no initial name,
// the read-only box hidden.

// Bitmaps; the open dialog asks the overwrite question too, as saving does.
inline FileDialogRequest BitmapDialog(bool save) {
    FileDialogRequest request;
    request.save = save;
    request.defaultExtension = "bmp";
    request.filterDescription = "BMP File";
    request.filterPattern = "*.bmp";
    request.hideReadOnly = true;
    request.overwritePrompt = true;
    return request;
}

// Relief model files.
inline FileDialogRequest ModelDialog(bool save) {
    FileDialogRequest request;
    request.save = save;
    request.defaultExtension = "vmz";
    request.filterDescription = "VMZ File";
    request.filterPattern = "*.vmz";
    request.hideReadOnly = true;
    request.overwritePrompt = save;
    return request;
}
