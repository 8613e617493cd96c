#pragma once

#include <memory>
#include <string>

#include "history/relief_history.h"
#include "desktop/export_action.h"
#include "desktop/history_actions.h"
#include "desktop/qt_window_host.h"
#include "desktop/relief_window.h"
#include "desktop/zelk_window.h"
#include "ui/zelk_dlg.h"

class QAction;

// Name of the 3D window's help page in the program's folder.
inline constexpr char kReliefHelpFile[] = "Rittai.hlp";

// The program's windows wired together as it starts them: the main window
// over its logic, the undo history, the 3D window with its menus, pictures
// dropped on either window, and the 3D window's keys (Ctrl+E, Ctrl+Shift+O,
// F3, Ctrl+Z, Ctrl+Y) working in the main window too, which shows no new
// menu item for them.
class ProgramWindows {
public:
    // programFile: the program's full path, whose folder holds the help
    // files; empty means the running program's.
    explicit ProgramWindows(std::string programFile = {});
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // "写真から顔画像を作る(&P)...", Ctrl+Shift+O.
    QAction* MakeFaceAction() const { return makeFace_; }
    QString ReliefHelpPath();

    QtWindowHost host;
    // The window logic holds the whole face model: far too big for the stack.
    std::unique_ptr<CZelkDlg> logic;
    ZelkWindow window;
    ReliefHistory history;
    HistoryActions historyActions;
    ReliefWindow solid;
    ExportAction exporter;

private:
    void FillFileMenu();
    void ShareKeysWithMainWindow();

    QAction* makeFace_ = nullptr;
};
