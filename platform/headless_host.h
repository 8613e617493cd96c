#pragma once

#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "platform/window_host.h"

// The window system without a display: file dialogs are answered from a
// queue, message boxes and other visible events are printed as tab-separated
// lines, and the state the window shows is kept for inspection.
class HeadlessHost : public WindowHost {
public:
    // programFile: what counts as the running program's full path.
    HeadlessHost(std::string programFile, std::ostream& out);

    // Answers for the next file dialogs, in order; nothing means cancel.
    // Out of line: inlined into a caller that passes a string literal, the
    // move into the queue draws a false -Warray-bounds from GCC 12 at -O3.
    void QueueAnswer(std::optional<std::string> path);
    void SetCursor(ClientPoint point) { cursor_ = point; }

    bool Closed() const { return closed_; }
    const DisplayFields& Fields() const { return fields_; }
    const std::string& WindowTitle() const { return title_; }
    bool MenuItemEnabled(int id) const;
    bool ButtonEnabled(int id) const;
    int TimerPeriod() const { return timerPeriodMs_; }
    int WaitCursorDepth() const { return waitDepth_; }
    // The last file dialog asked for.
    const FileDialogRequest& LastDialog() const { return lastDialog_; }

    std::string ModuleFileName() override { return programFile_; }
    void ShowFields(const DisplayFields& fields) override { fields_ = fields; }
    void SetTitle(const std::string& title) override { title_ = title; }
    void EnableMenuItem(int id, bool enabled) override { menu_[id] = enabled; }
    void EnableButton(int id, bool enabled) override { buttons_[id] = enabled; }
    void MessageBox(const std::string& text, const std::string& caption) override;
    void ReportFileError(const std::string& path, const std::string& reason) override;
    std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) override;
    void BeginWaitCursor() override { ++waitDepth_; }
    void EndWaitCursor() override { --waitDepth_; }
    void ShellOpen(const std::string& path) override;
    void StartTimer(int id, int periodMs) override;
    void ShowAbout() override;
    void CloseWindow() override;
    ClientPoint CursorClientPos() override { return cursor_; }

private:
    std::string programFile_;
    std::ostream& out_;
    std::deque<std::optional<std::string>> answers_;
    ClientPoint cursor_;
    DisplayFields fields_;
    std::string title_ = "Vornel";
    std::map<int, bool> menu_;
    std::map<int, bool> buttons_;
    FileDialogRequest lastDialog_;
    int timerPeriodMs_ = 0;
    int waitDepth_ = 0;
    bool closed_ = false;
};
