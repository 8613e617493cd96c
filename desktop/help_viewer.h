#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QUrl;

// The program's own viewer for its help files (HTML or plain text), standing
// in for the system's "open": no Linux desktop reads that format. A link to
// another help file in the same folder opens it here; a web link opens in
// the browser. Each time another window asks for a page, the viewer goes
// beside that window (PlaceBeside), its whole frame on that screen's
// available area, made smaller where the screen is small; Escape closes it.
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

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Reads the file into the browser; false when it cannot be read.
    bool Show(const QString& path);
    void FollowLink(const QUrl& link);
    void PlaceBesideAsker(const QWidget* asker);
    void KeepFrameOnScreen();

    QTextBrowser* browser_;
    QString requestedFile_;
    bool settling_ = false;  // placed, its frame not yet checked
    QPoint wanted_;          // where the frame was placed
};
