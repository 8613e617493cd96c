#pragma once

#include <optional>

#include <QString>

class QMimeData;

// Picture files as the photo paths see them: whatever Qt's image readers
// read on this machine.

// The open dialog's filter: all readable picture types, then all files.
QString PictureDialogFilter();

// The one local picture or relief model file a drag carries (by its name's
// suffix); nothing for several files, remote ones or other files.
std::optional<QString> DroppedFile(const QMimeData& data);
