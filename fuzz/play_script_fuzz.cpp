// Arbitrary window scripts. Paths of `answer` and `dump` lines are moved into
// the scratch folder, so that a script can only touch files there. Afterwards
// undoing every step must give back the model the history started from: its
// depths, source bitmap path, name and header, title, and its colours unless
// the grid buttons, which are no steps, re-read them; and redoing them all
// must give back the model as the newest step left it.
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/play_script.h"
#include "fuzz/fuzz_window.h"
#include "fuzz/seed_image.h"
#include "history/relief_history.h"
#include "ui/control_ids.h"

namespace {

constexpr std::size_t kMaxNameChars = 12;

// A file name made of the path's harmless characters; "face.bmp" stays itself.
std::string ScratchName(const std::string& path) {
    std::string name;
    for (char c : path) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
        if (keep && name.size() < kMaxNameChars) name += c;
    }
    if (name.empty() || name == "." || name == "..") name = "x";
    return name;
}

std::string ConfineToScratch(const std::string& script) {
    std::istringstream in(script);
    std::string out;
    std::string line;
    while (std::getline(in, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos) {
            for (const char* keyword : {"answer", "dump"}) {
                const std::string word = keyword;
                if (line.compare(start, word.size(), word) != 0) continue;
                std::size_t pathStart = start + word.size() + 1;
                if (word == "dump") {
                    // Keep the view name; confine what follows it.
                    const std::size_t viewEnd = line.find_first_of(" \t", pathStart);
                    pathStart = viewEnd == std::string::npos ? line.size() : viewEnd + 1;
                }
                if (pathStart < line.size())
                    line = line.substr(0, pathStart) + fuzz::ScratchDir() +
                           ScratchName(line.substr(pathStart));
            }
        }
        out += line;
        out += '\n';
    }
    return out;
}

// Whether a line of the script may press a grid button ("クリア" presses one
// too). Lines are taken as leniently as the player could take them.
bool TouchesGrid(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        try {
            const std::optional<PlayAction> action = ParsePlayLine(line);
            if (action && action->kind == PlayAction::Kind::Command &&
                (action->number == ids::kRemoveGrid || action->number == ids::kAttachGrid ||
                 action->number == ids::kClear))
                return true;
        } catch (const std::invalid_argument&) {
        }
    }
    return false;
}

// What an undo or a redo must give back: the model, the source bitmap's path,
// name and header, and the title. In static storage, like the window.
struct ModelCopy {
    void Take(const CZelkDlg& d) {
        count = d.m_nPointCount;
        std::memcpy(points, d.m_points, sizeof(FacePoint) * count);
        std::memcpy(colors, d.m_colors, 3 * static_cast<std::size_t>(count));
        std::memcpy(header, d.m_bmpHeader, sizeof header);
        source = d.m_strSourcePath;
        name = d.m_strImageName;
        title = d.Title();
    }
    bool Same(const CZelkDlg& d, bool withColors) const {
        return count == d.m_nPointCount &&
               std::memcmp(points, d.m_points, sizeof(FacePoint) * count) == 0 &&
               (!withColors ||
                std::memcmp(colors, d.m_colors, 3 * static_cast<std::size_t>(count)) == 0) &&
               std::memcmp(header, d.m_bmpHeader, sizeof header) == 0 &&
               source == d.m_strSourcePath && name == d.m_strImageName && title == d.Title();
    }

    int count = 0;
    FacePoint points[face_model::kMaxPoints] = {};
    std::uint8_t colors[face_model::kMaxPoints][3] = {};
    std::uint8_t header[sizeof CZelkDlg::m_bmpHeader] = {};
    std::string source, name, title;
};

// The two ends of the history, as the window made them: the model where it
// started afresh (an image or a model opened, or a change cut short, but not
// a replay cut short) and the model right after the newest step.
struct HistoryEnds : ReliefObserver {
    explicit HistoryEnds(CZelkDlg& d) : dlg(d) {
        start.Take(dlg);
        newest.Take(dlg);
        dlg.AddObserver(*this);
    }
    ~HistoryEnds() override { dlg.RemoveObserver(*this); }
    void ReliefChanging(ReliefChange change) override { began = change; }
    void ReliefChanged(ReliefChange change) override {
        if (change == ReliefChange::Replaced && began != ReliefChange::Restored) start.Take(dlg);
        if (change != ReliefChange::Restored && began != ReliefChange::Restored) newest.Take(dlg);
        began.reset();
    }

    CZelkDlg& dlg;
    std::optional<ReliefChange> began;
    static inline ModelCopy start;
    static inline ModelCopy newest;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool seeded = [] {
        const std::vector<std::uint8_t> face = fuzz::SeedBitmap(21, 17);
        fuzz::WriteFile(fuzz::ScratchDir() + "face.bmp", face.data(), face.size());
        return true;
    }();
    (void)seeded;
    // A window as at start-up for every input, built in the same storage.
    static std::optional<fuzz::Window> window;
    window.reset();
    window.emplace();
    const std::string text =
        ConfineToScratch(std::string(reinterpret_cast<const char*>(data), size));
    std::istringstream script(text);
    std::ostringstream out;
    std::ostringstream err;
    CZelkDlg& dlg = *window->dlg;
    HistoryEnds ends(dlg);
    ReliefHistory history(dlg);
    PlayScript(script, dlg, window->host, history, out, err);
    fuzz::CheckCapacity(dlg);

    // All the way back and forth again, when the history still reaches the start.
    if (history.DroppedSteps() == 0) {
        const bool withColors = !TouchesGrid(text);
        while (history.CanUndo()) history.Undo();
        if (!ends.start.Same(dlg, withColors))
            fuzz::Fail("undoing every step did not give back the start");
        while (history.CanRedo()) history.Redo();
        if (!ends.newest.Same(dlg, withColors))
            fuzz::Fail("redoing every step did not give back the newest");
    }
    return 0;
}
