#pragma once

#include <QSettings>
#include <QString>

// Where the windows keep what they remember between runs (the 3D window's
// place, the export's sizes): organisation and application "Vornel".
inline QSettings ProgramSettings() {
    const QString name = QStringLiteral("Vornel");
    return QSettings(name, name);
}
