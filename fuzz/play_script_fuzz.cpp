// Arbitrary window scripts. Paths of `answer` and `dump` lines are moved into
// the scratch folder, so that a script can only touch files there.
#include <optional>
#include <sstream>

#include "cli/play_script.h"
#include "fuzz/fuzz_window.h"
#include "fuzz/seed_image.h"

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
    std::istringstream script(
        ConfineToScratch(std::string(reinterpret_cast<const char*>(data), size)));
    std::ostringstream out;
    std::ostringstream err;
    PlayScript(script, *window->dlg, window->host, out, err);
    fuzz::CheckCapacity(*window->dlg);
    return 0;
}
