#include "cli/render_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "cli/relief_input.h"
#include "io/png_file.h"
#include "platform/file.h"
#include "render/relief_renderer.h"
#include "glue/solid_view.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kUsage[] =
    "usage: vornel-cli render INPUT OUTPUT.png [--turn H,V] [--size WxH] "
    "[--colors photo|clay|depth]\n";
constexpr char kHelp[] =
    "Draws a relief as a lit solid, as the 3D window shows it, into an 8-bit RGB PNG.\n"
    "\n"
    "  INPUT            a relief model (.vmz, beside its companion .bmp) or a face bitmap\n"
    "  OUTPUT.png       the picture to write (replaced whole or not at all)\n"
    "  --turn H,V       turn and tilt in degrees, -360 to 360, as the main window's\n"
    "                   angles (default 0,0: straight on)\n"
    "  --size WxH       picture size in pixels, 1 to 8192 each (default 600x600)\n"
    "  --colors MODE    photo (the photograph's colours), clay (one light colour) or\n"
    "                   depth (a colour map from the lowest to the highest point);\n"
    "                   default photo\n";
constexpr double kLargestTurn = 360.0;

struct RenderOptions {
    std::string input;
    std::string output;
    double turnH = 0.0;
    double turnV = 0.0;
    int width = 600;
    int height = 600;
    ColourMode colours = ColourMode::Photo;
};

std::optional<double> ParseNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseWhole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Two values around one separator, e.g. "30,-5" or "640x480".
std::optional<std::pair<std::string_view, std::string_view>> SplitPair(std::string_view text,
                                                                       char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    return std::pair{text.substr(0, at), text.substr(at + 1)};
}

void ParseTurn(const std::string& value, RenderOptions& options) {
    const auto parts = SplitPair(value, ',');
    const std::optional<double> h = parts ? ParseNumber(parts->first) : std::nullopt;
    const std::optional<double> v = parts ? ParseNumber(parts->second) : std::nullopt;
    if (!h || !v || std::fabs(*h) > kLargestTurn || std::fabs(*v) > kLargestTurn)
        throw std::invalid_argument("bad --turn value '" + value +
                                    "': expected H,V in degrees from -360 to 360");
    options.turnH = *h;
    options.turnV = *v;
}

void ParseSize(const std::string& value, RenderOptions& options) {
    const auto parts = SplitPair(value, 'x');
    const std::optional<int> w = parts ? ParseWhole(parts->first) : std::nullopt;
    const std::optional<int> h = parts ? ParseWhole(parts->second) : std::nullopt;
    const auto fits = [](std::optional<int> side) {
        return side && *side >= 1 && *side <= ReliefRenderer::kMaxSide;
    };
    if (!fits(w) || !fits(h))
        throw std::invalid_argument("bad --size value '" + value +
                                    "': expected WxH, each from 1 to 8192 pixels");
    options.width = *w;
    options.height = *h;
}

void ParseColours(const std::string& value, RenderOptions& options) {
    if (value == "photo")
        options.colours = ColourMode::Photo;
    else if (value == "clay")
        options.colours = ColourMode::Clay;
    else if (value == "depth")
        options.colours = ColourMode::Depth;
    else
        throw std::invalid_argument("bad --colors value '" + value +
                                    "': expected photo, clay or depth");
}

// Throws std::invalid_argument with the reason for a bad command line.
RenderOptions ParseOptions(const std::vector<std::string>& args) {
    RenderOptions options;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg.front() != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg != "--turn" && arg != "--size" && arg != "--colors")
            throw std::invalid_argument("unknown option: " + arg);
        if (i + 1 == args.size()) throw std::invalid_argument("missing value for " + arg);
        const std::string& value = args[++i];
        if (arg == "--turn") ParseTurn(value, options);
        if (arg == "--size") ParseSize(value, options);
        if (arg == "--colors") ParseColours(value, options);
    }
    if (files.size() < 2) throw std::invalid_argument("missing INPUT or OUTPUT");
    if (files.size() > 2) throw std::invalid_argument("unexpected argument: " + files[2]);
    options.input = files[0];
    options.output = files[1];
    return options;
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Read the command line.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << kUsage << '\n' << kHelp;
        return 0;
    }
    RenderOptions options;
    try {
        options = ParseOptions(args);
    } catch (const std::invalid_argument& error) {
        err << "vornel-cli render: " << error.what() << '\n' << kUsage;
        return 2;
    }

    // Open the input as the main window opens it, with the same checks.
    ReliefInput input;
    SolidView view(input.Window());
    if (const std::optional<std::string> refusal = input.Open(options.input)) {
        err << "vornel-cli: " << *refusal << '\n';
        return 1;
    }

    // Draw it as the 3D window draws it.
    view.SetTurn(options.turnH, options.turnV);
    view.SetColours(options.colours);
    const ReliefRenderer& picture = view.Render(options.width, options.height);

    // Write the picture whole or not at all.
    try {
        png::WriteFile(options.output,
                       png::EncodeRgb8(picture.Width(), picture.Height(), picture.Pixels()));
    } catch (const FileError& error) {
        err << "vornel-cli: cannot write " << error.Path() << ": " << error.Reason() << '\n';
        return 1;
    }
    return 0;
}
