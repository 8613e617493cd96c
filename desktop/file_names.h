#pragma once

#include <string>

#include <QFile>
#include <QString>

// File names between the core (bytes, as the file system has them) and Qt.
inline QString FromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}
inline std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
