#pragma once

#include <string>

#include <QByteArray>

// The whole of a photograph file, for PhotoDecoder. Raises FileError when it
// cannot be opened or read (a folder, a missing file), PhotoError(TooLarge)
// for a file far larger than any photograph.
QByteArray ReadPhotoFile(const std::string& path);
