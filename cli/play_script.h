#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "cli/script_export.h"
#include "cli/script_shape.h"

class CZelkDlg;
class HeadlessHost;
class ReliefHistory;

// One line of a window script, parsed.
struct PlayAction {
    enum class Kind {
        Command,
        Answer,
        Cancel,
        Click,
        Paint,
        Tick,
        Dump,
        State,
        Export,
        Undo,
        Redo,
        Shape
    };
    Kind kind = Kind::State;
    int number = 0;  // command id, paint/tick count, click x
    int y = 0;       // click y
    std::string view;
    std::string path;
    ScriptExport exporting;
    ScriptShape shaping;
};

// Largest count one paint or tick line may ask for.
inline constexpr int kMaxRepeat = 1000000;

// Parses one line (without its newline). Returns nothing for blank and comment
// lines; throws std::invalid_argument with the reason for an invalid line.
std::optional<PlayAction> ParsePlayLine(std::string_view line);

// Whether a script may send this id with `command`.
bool IsScriptCommand(int id);

// Runs the script's lines one by one against the window. Returns the exit
// status: 0 when every line ran (or the window closed), 2 at the first invalid
// line (reported on err), 1 when a dump or an export could not be written.
// `undo` and `redo` lines use a history of the session's own.
int PlayScript(std::istream& script, CZelkDlg& window, HeadlessHost& host, std::ostream& out,
               std::ostream& err);
// The same with a history that follows the window (and outlives the call).
int PlayScript(std::istream& script, CZelkDlg& window, HeadlessHost& host, ReliefHistory& history,
               std::ostream& out, std::ostream& err);
