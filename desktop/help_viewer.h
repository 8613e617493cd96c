#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QUrl;

// The program's own viewer for its help files (HTML or plain text), standing
// in for the system's "open": no Linux desktop reads that format. A link to
// another help file in the same folder opens it here; a web link opens in
// the browser. It opens wholly on the screen of the window that asked for it,
// made smaller where that screen is small.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    HelpViewer();

    // Shows the file; a file that cannot be read shows nothing.
    void Open(const QString& path);
    // The file last asked for, shown or not.
    const QString& RequestedFile() const { return requestedFile_; }
    QString Text() const;
    QTextBrowser* Browser() const { return browser_; }

private:
    void FollowLink(const QUrl& link);
    void PlaceOnScreen(const QWidget* asker);

    QTextBrowser* browser_;
    QString requestedFile_;
};
