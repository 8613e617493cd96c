#include "cli/render_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "cli/option_parser.h"
#include "cli/relief_input.h"
#include "glue/solid_view.h"
#include "export/png_file.h"
#include "platform/file.h"
#include "platform/number_text.h"
#include "render/relief_renderer.h"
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

// The command line as typed.
struct RenderTexts {
    std::optional<std::string> input, output, turn, size, colours;
};

struct RenderOptions {
    std::string input;
    std::string output;
    double turnH = 0.0;
    double turnV = 0.0;
    int width = 600;
    int height = 600;
    ColourMode colours = ColourMode::Photo;
};

void ParseTurn(const std::string& value, RenderOptions& options) {
    const auto turn = number_text::Decimals(value, ',', 2);
    if (!turn || std::fabs((*turn)[0]) > kLargestTurn || std::fabs((*turn)[1]) > kLargestTurn)
        throw UsageError("bad --turn value '" + value +
                         "': expected H,V in degrees from -360 to 360");
    options.turnH = (*turn)[0];
    options.turnV = (*turn)[1];
}

void ParseSize(const std::string& value, RenderOptions& options) {
    const auto size = number_text::Size(value);
    const auto fits = [](int side) { return side >= 1 && side <= ReliefRenderer::kMaxSide; };
    if (!size || !fits((*size)[0]) || !fits((*size)[1]))
        throw UsageError("bad --size value '" + value +
                         "': expected WxH, each from 1 to 8192 pixels");
    options.width = (*size)[0];
    options.height = (*size)[1];
}

void ParseColours(const std::string& value, RenderOptions& options) {
    if (value == "photo")
        options.colours = ColourMode::Photo;
    else if (value == "clay")
        options.colours = ColourMode::Clay;
    else if (value == "depth")
        options.colours = ColourMode::Depth;
    else
        throw UsageError("bad --colors value '" + value + "': expected photo, clay or depth");
}

// Throws UsageError with the reason for a value that does not fit.
void CheckOptions(const RenderTexts& texts, RenderOptions& options) {
    if (!texts.input || !texts.output) throw UsageError("missing INPUT or OUTPUT");
    options.input = *texts.input;
    options.output = *texts.output;
    if (texts.turn) ParseTurn(*texts.turn, options);
    if (texts.size) ParseSize(*texts.size, options);
    if (texts.colours) ParseColours(*texts.colours, options);
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Read the command line.
    const CommandLineText text{"render", kUsage, kHelp};
    RenderTexts texts;
    CLI::App app;
    app.add_option_function<std::string>("INPUT", [&](const std::string& v) { texts.input = v; });
    app.add_option_function<std::string>("OUTPUT", [&](const std::string& v) { texts.output = v; });
    AddValueOption(app, "--turn", texts.turn, "turn and tilt H,V");
    AddValueOption(app, "--size", texts.size, "picture size WxH");
    AddValueOption(app, "--colors", texts.colours, "photo, clay or depth");
    if (const std::optional<int> status = ParseCommandLine(app, args, text, out, err))
        return *status;
    RenderOptions options;
    try {
        CheckOptions(texts, options);
    } catch (const UsageError& error) {
        return ReportUsageError(text, error.what(), err);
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
