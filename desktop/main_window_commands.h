#pragma once

class QWidget;

// What an addition asks of the main window beyond the relief's door: the
// unsaved-work question and a command of its menus run without that
// question. The main window implements it; the additions name only this.
class MainWindowCommands {
public:
    // The main window itself, which dialogs and boxes go over.
    virtual QWidget& Widget() = 0;
    // True at once when the relief holds no unsaved work; otherwise asks
    // whether to save it and tells whether the work may go.
    virtual bool MayLetWorkGo() = 0;
    // The command with this id, for a caller that asked about unsaved work.
    virtual void CommandWithoutAsking(int id) = 0;

protected:
    ~MainWindowCommands() = default;
};
