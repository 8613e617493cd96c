/*
 * Drives the main window from a text script, one action a line. ParsePlayLine checks a line and
 * turns it into a PlayAction without touching the window; PlayScript reads the lines in order and
 * carries each action out through the window, the host or the history before it reads the next. A
 * line is therefore checked only when its turn comes, and the effects of earlier lines stand when
 * a later one fails. Answers and cancels are only queued in the host.
 */
#include "cli/play_script.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "cli/state_json.h"
#include "cli/view_dump.h"
#include "history/relief_history.h"
#include "platform/headless_host.h"
#include "platform/number_text.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits off the first word; rest starts after exactly one separator.
std::string_view FirstWord(std::string_view line, std::string_view& rest, bool& hasRest) {
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    // Tells "answer" (no separator) from "answer " (separator, empty rest). Only one blank is
    // dropped, so "answer  a.bmp" with two blanks leaves " a.bmp", and a path may begin with a
    // blank.
    hasRest = end < line.size();
    rest = hasRest ? line.substr(end + 1) : std::string_view();
    return line.substr(0, end);
}

// Runs of blanks separate words and never make empty ones. The views point into the caller's text
// and are valid only as long as it is.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        // With trailing blanks the last round finds no word; without this test an empty one would
        // be added and ExpectWords would count it.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Turns a failed conversion into the exception that PlayScript reports with the line number; what
// names the value in the message.
int ParseInt(std::string_view word, const char* what) {
    const std::optional<int> value = number_text::Whole(word);
    if (!value)
        throw std::invalid_argument(std::string("not a whole number for ") + what + ": " +
                                    std::string(word));
    return *value;
}

// Both bounds are inclusive: 0 and 1 accept "paint" and "paint 5" but not "paint 5 6".
void ExpectWords(const std::vector<std::string_view>& words, std::size_t least, std::size_t most,
                 const char* usage) {
    if (words.size() < least || words.size() > most)
        throw std::invalid_argument(std::string("usage: ") + usage);
}

// Takes the rest of the line unsplit, so blanks inside a path survive: "answer my face.bmp" gives
// "my face.bmp".
std::string PathOf(std::string_view rest, bool hasRest, const char* usage) {
    if (!hasRest || rest.empty()) throw std::invalid_argument(std::string("usage: ") + usage);
    return std::string(rest);
}

}  // namespace

// What a `command` line may send: the buttons, the menu items, F1 and the
// system menu's About.
constexpr int kScriptCommands[] = {
    ids::kTurnLeft5,    ids::kTurnRight5,     ids::kTiltUp5,     ids::kTiltDown5,
    ids::kHeightStepUp, ids::kHeightStepDown, ids::kBackToFront, ids::kRaiseMode,
    ids::kAverageMode,  ids::kRemoveGrid,     ids::kAttachGrid,  ids::kClear,
    ids::kTiltUp1,      ids::kTiltDown1,      ids::kTurnLeft1,   ids::kTurnRight1,
    ids::kOpenImage,    ids::kSaveImageAs,    ids::kSaveModelAs, ids::kOpenModel,
    ids::kProgramHelp,  ids::kSaveModel,      ids::kSwapImage,   ids::kAppAbout,
    ids::kAppExit,      ids::kHelpKey,        ids::kSysAbout,
};

// ParsePlayLine refuses an id that is not in the list, so it never gets as far as the window.
bool IsScriptCommand(int id) {
    for (const int command : kScriptCommands)
        if (id == command) return true;
    return false;
}

std::optional<PlayAction> ParsePlayLine(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    // The length test must come first, since line[first] would lie past the end of a blank line.
    // "#" starts a comment only as the first non-blank character; in "answer a #b" it belongs to
    // the path.
    if (first == line.size() || line[first] == '#') return std::nullopt;
    line.remove_prefix(first);

    std::string_view rest;
    bool hasRest = false;
    const std::string_view keyword = FirstWord(line, rest, hasRest);
    // Split for every keyword, but answer, dump and export work from rest instead, where the
    // blanks are still in place.
    const std::vector<std::string_view> args = Words(rest);
    PlayAction action;
    if (keyword == "command") {
        ExpectWords(args, 1, 1, "command N");
        action.kind = PlayAction::Kind::Command;
        action.number = ParseInt(args[0], "command");
        // Runs after the conversion, so a word that is no number and a number that is no script
        // command give different reasons.
        if (!IsScriptCommand(action.number))
            throw std::invalid_argument("no such command: " + std::string(args[0]));
    } else if (keyword == "answer") {
        action.kind = PlayAction::Kind::Answer;
        action.path = PathOf(rest, hasRest, "answer PATH");
    } else if (keyword == "cancel") {
        ExpectWords(args, 0, 0, "cancel");
        action.kind = PlayAction::Kind::Cancel;
    } else if (keyword == "click") {
        ExpectWords(args, 2, 2, "click X Y");
        action.kind = PlayAction::Kind::Click;
        // number doubles as the X coordinate here; only Y has a field of its own.
        action.number = ParseInt(args[0], "X");
        action.y = ParseInt(args[1], "Y");
    } else if (keyword == "paint" || keyword == "tick") {
        ExpectWords(args, 0, 1, keyword == "paint" ? "paint [N]" : "tick [N]");
        action.kind = keyword == "paint" ? PlayAction::Kind::Paint : PlayAction::Kind::Tick;
        // A missing count means one, while "paint 0" is valid and does nothing.
        action.number = args.empty() ? 1 : ParseInt(args[0], "N");
        // Both ends are allowed. The limit keeps a mistyped count from holding the script in its
        // repeat loop for too long.
        if (action.number < 0 || action.number > kMaxRepeat)
            throw std::invalid_argument("N must lie between 0 and " + std::to_string(kMaxRepeat));
    } else if (keyword == "dump") {
        std::string_view pathPart;
        bool hasPath = false;
        // Extra blanks before the view are skipped, because FirstWord would return an empty word
        // for a text that starts with one. For "dump  front a b.png" rest is " front a b.png", the
        // view is "front" and the path "a b.png".
        std::size_t skip = 0;
        while (skip < rest.size() && IsBlank(rest[skip])) ++skip;
        const std::string_view view = FirstWord(rest.substr(skip), pathPart, hasPath);
        if (view != "front" && view != "photo" && view != "side" && view != "top")
            throw std::invalid_argument("usage: dump front|photo|side|top PATH");
        action.kind = PlayAction::Kind::Dump;
        // Copied into strings, so the action does not depend on the line it was parsed from.
        action.view = std::string(view);
        action.path = PathOf(pathPart, hasPath, "dump VIEW PATH");
    } else if (keyword == "export") {
        action.kind = PlayAction::Kind::Export;
        action.exporting = ParseScriptExport(rest);
    } else if (keyword == "state") {
        ExpectWords(args, 0, 0, "state");
        action.kind = PlayAction::Kind::State;
    } else if (keyword == "undo" || keyword == "redo") {
        ExpectWords(args, 0, 0, keyword == "undo" ? "undo" : "redo");
        action.kind = keyword == "undo" ? PlayAction::Kind::Undo : PlayAction::Kind::Redo;
    } else {
        throw std::invalid_argument("unknown action: " + std::string(keyword));
    }
    return action;
}

int PlayScript(std::istream& script, CZelkDlg& window, HeadlessHost& host, std::ostream& out,
               std::ostream& err) {
    // Lives for this call only, so undo cannot reach back past the start of this script.
    ReliefHistory history(window);
    return PlayScript(script, window, host, history, out, err);
}

int PlayScript(std::istream& script, CZelkDlg& window, HeadlessHost& host, ReliefHistory& history,
               std::ostream& out, std::ostream& err) {
    std::string line;
    int lineNumber = 0;
    // The window is asked first: once a line has closed it, no further line is read, and the
    // script ends with status 0 like one that ran out.
    while (!host.Closed() && std::getline(script, line)) {
        // Blank and comment lines count too, so the numbers in messages match the script file.
        ++lineNumber;
        // A path keeps its trailing blanks only on a last line without newline.
        if (!script.eof()) {
            while (!line.empty() && (line.back() == '\r' || IsBlank(line.back()))) line.pop_back();
        }
        std::optional<PlayAction> action;
        try {
            action = ParsePlayLine(line);
        } catch (const std::invalid_argument& error) {
            // UsageError derives from std::invalid_argument, so it would be reported here as well.
            err << "line " << lineNumber << ": " << error.what() << '\n';
            return 2;
        }
        // Blank and comment lines give no action; the switch below relies on one being there.
        if (!action) continue;
        switch (action->kind) {
            case PlayAction::Kind::Command:
                // The system menu's About is sent as a system command, the other ids as ordinary
                // commands.
                if (action->number == ids::kSysAbout)
                    window.SendSysCommand(action->number);
                else
                    window.SendCommand(action->number);
                break;
            case PlayAction::Kind::Answer: host.QueueAnswer(action->path); break;
            // Joins the same queue as the paths, with nothing in place of a path to stand for a
            // cancelled question.
            case PlayAction::Kind::Cancel: host.QueueAnswer(std::nullopt); break;
            case PlayAction::Kind::Click:
                // The button message carries no position, so the cursor has to be placed before it
                // is sent.
                host.SetCursor({action->number, action->y});
                window.SendLButtonDown();
                break;
            case PlayAction::Kind::Paint:
                for (int i = 0; i < action->number; ++i) window.SendPaint();
                break;
            case PlayAction::Kind::Tick:
                // Each tick is one message of the repaint timer, sent directly, so the script does
                // not wait for real time to pass.
                for (int i = 0; i < action->number; ++i) window.SendTimer(ids::kRepaintTimer);
                break;
            case PlayAction::Kind::Dump: {
                std::string reason;
                // Unlike an invalid line, a failed write gives status 1; the script stops here
                // too.
                if (!WriteViewDump(window, action->view, action->path, reason)) {
                    err << "line " << lineNumber << ": cannot write " << action->path << ": "
                        << reason << '\n';
                    return 1;
                }
                break;
            }
            case PlayAction::Kind::State: out << StateJson(window, host) << '\n'; break;
            case PlayAction::Kind::Export:
                // The failure comes back as a value rather than an exception, and holds the path
                // to report, which the script line's action does not keep in its own path field.
                if (const std::optional<FileError> error =
                        RunScriptExport(window, action->exporting)) {
                    err << "line " << lineNumber << ": cannot write " << error->Path() << ": "
                        << error->Reason() << '\n';
                    return 1;
                }
                break;
            case PlayAction::Kind::Undo: history.Undo(); break;
            case PlayAction::Kind::Redo: history.Redo(); break;
        }
        // Done after each action, so that a reader on a pipe has the output of one line before the
        // next is carried out.
        out.flush();
    }
    return 0;
}
