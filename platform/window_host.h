#pragma once

#include <optional>
#include <string>

// What the display fields show after UpdateData(FALSE).
struct DisplayFields {
    int width = 0;
    int height = 0;
    int angleH = 0;
    int angleV = 0;
    int heightStep = 0;
    std::string mode;
    std::string prompt;
};

// An open or save file dialog as the commands ask for it.
struct FileDialogRequest {
    bool save = false;
    std::string defaultExtension;   // e.g. "bmp", without the dot
    std::string filterDescription;  // e.g. "BMP File"
    std::string filterPattern;      // e.g. "*.bmp"
    bool hideReadOnly = true;
    bool overwritePrompt = true;  // matters only when saving
};

struct FileDialogResult {
    std::string path;  // full path
    std::string name;  // last path component
};

struct ClientPoint {
    int x = 0;
    int y = 0;
};

// What the window system does for the main window. The desktop window and the
// headless host of vornel-cli implement it; the window logic calls nothing else.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Full path of the running program file.
    virtual std::string ModuleFileName() = 0;
    // UpdateData(FALSE): show the members in their fields.
    virtual void ShowFields(const DisplayFields& fields) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void EnableMenuItem(int id, bool enabled) = 0;
    virtual void EnableButton(int id, bool enabled) = 0;
    // Modal; returns when the user has answered OK.
    virtual void MessageBox(const std::string& text, const std::string& caption) = 0;
    // The framework's standard report of a failed file operation.
    virtual void ReportFileError(const std::string& path, const std::string& reason) = 0;
    // Modal; nothing when the user cancels.
    virtual std::optional<FileDialogResult> FileDialog(const FileDialogRequest& request) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Asks the system to "open" a file; the result is not examined.
    virtual void ShellOpen(const std::string& path) = 0;
    virtual void StartTimer(int id, int periodMs) = 0;
    // Runs the About box modally.
    virtual void ShowAbout() = 0;
    // Ends the main window.
    virtual void CloseWindow() = 0;
    // The pointer's position now, in client pixels of the main window.
    virtual ClientPoint CursorClientPos() = 0;
    // Whether the window has a system menu to append the About item to.
    virtual bool HasSystemMenu() { return false; }
    virtual void AppendSystemMenuItem(int /*id*/, const std::string& /*text*/) {}
};
