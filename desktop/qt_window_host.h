#pragma once

#include <deque>
#include <memory>
#include <string>

#include <QString>
#include <QStringList>
#include <QTimer>

#include "platform/window_host.h"

class HelpViewer;
class QWidget;
class ZelkWindow;

// The program's box for a failed file operation: the file, the system's
// reason. The main window shows it for its file errors; the additions too.
void ShowFileError(QWidget* parent, const std::string& path, const std::string& reason);

// What the window system does for the window logic, done by Qt on the
// desktop window. Attach the window before the logic is initialised.
class QtWindowHost : public WindowHost {
public:
    // programFile: the running program's full path (its folder holds the
    // help files); empty means the application's own.
    explicit QtWindowHost(std::string programFile = {});
    ~QtWindowHost() override;

    void Attach(ZelkWindow& window) { window_ = &window; }
    // The next file dialog is answered with this path without being shown.
    // Out of line: inlined into a caller that passes a string literal, the
    // move into the queue draws a false -Warray-bounds from GCC 12 at -O3.
    void QueueFileDialogAnswer(std::string path);
    HelpViewer& Help() { return *helpViewer_; }
    QTimer& RepaintTimer() { return timer_; }

    std::string ModuleFileName() override;
    void ShowFields(const DisplayFields& fields) override;
    void SetTitle(const std::string& title) override;
    void EnableMenuItem(int id, bool enabled) override;
    void EnableButton(int id, bool enabled) override;
    void MessageBox(const std::string& text, const std::string& caption) override;
    void ReportFileError(const std::string& path, const std::string& reason) override;
    std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) override;
    // The dialog of a request with further filters after the request's own;
    // a queued answer first. Gives the chosen file's full path.
    std::optional<QString> ChooseFile(const FileDialogRequest& request,
                                      const QStringList& moreFilters);
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void ShellOpen(const std::string& path) override;
    void StartTimer(int id, int periodMs) override;
    void ShowAbout() override;
    void CloseWindow() override;
    ClientPoint CursorClientPos() override;
    // Linux desktops give an application no system menu to extend.
    bool HasSystemMenu() override { return false; }

private:
    std::string programFile_;
    ZelkWindow* window_ = nullptr;
    std::deque<std::string> answers_;
    std::unique_ptr<HelpViewer> helpViewer_;
    QTimer timer_;
};
