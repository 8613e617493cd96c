#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

// The program's own viewer for its help files (HTML or plain text), standing
// in for the system's "open": no Linux desktop reads that format.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    HelpViewer();

    // Shows the file; a file that cannot be read shows nothing.
    void Open(const QString& path);
    // The file last asked for, shown or not.
    const QString& RequestedFile() const { return requestedFile_; }
    QString Text() const;

private:
    QTextBrowser* browser_;
    QString requestedFile_;
};
