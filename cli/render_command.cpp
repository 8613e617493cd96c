/*
 * Draws a relief into a PNG from the command line, without a display. CheckOptions first turns the
 * typed words in RenderTexts into RenderOptions, throwing UsageError at the first that does not
 * fit. A ReliefInput then opens the input in its own main window, and a SolidView on that window
 * draws it with the chosen turn, colours and size. The pixels are encoded and written last, so a
 * refused input leaves the output alone. Usage errors go through ReportUsageError, while a refused
 * input or a failed write prints one line and returns 1.
 */
#include "cli/render_command.h"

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
#include "export/export_size.h"
#include "export/png_file.h"
#include "glue/solid_view.h"
#include "paint/paint_options.h"
#include "platform/file.h"
#include "platform/number_text.h"
#include "render/relief_renderer.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kUsage[] =
    "usage: vornel-cli render INPUT OUTPUT.png [--turn H,V] [--size WxH] "
    "[--colors photo|clay|depth|filaments|own]\n"
    "                          [--filaments N|#RRGGBB,...] [--min-island MM2] [--width-mm W]\n";
constexpr char kHelp[] =
    "Draws a relief as a lit solid, as the 3D window shows it, into an 8-bit RGB PNG.\n"
    "\n"
    "  INPUT            a relief model (.vmz, beside its companion .bmp) or a face bitmap\n"
    "  OUTPUT.png       the picture to write (replaced whole or not at all)\n"
    "  --turn H,V       turn and tilt in degrees, -360 to 360, as the main window's\n"
    "                   angles (default 0,0: straight on)\n"
    "  --size WxH       picture size in pixels, 1 to 8192 each (default 600x600)\n"
    "  --colors MODE    photo (the photograph's colours), clay (one light colour),\n"
    "                   depth (a colour map from the lowest to the highest point),\n"
    "                   filaments (painted as export --filaments paints a 3MF, from\n"
    "                   the person's own colours) or own (the person's own colours,\n"
    "                   the photograph's light taken out; the photograph's when no\n"
    "                   face is found); default photo\n"
    "  --filaments N|#RRGGBB,...\n"
    "                   with --colors filaments: N (2 to 16) colours chosen from the\n"
    "                   person's own colours by region or the filaments' own colours\n"
    "                   (default 4)\n"
    "  --min-island MM2 with --colors filaments: islands of one filament smaller than\n"
    "                   this take the filament around them (default 1; 0 keeps all)\n"
    "  --width-mm W     with --colors filaments: the 3MF's width, which sets the\n"
    "                   islands' size (default 100)\n";
// Applies to turn and tilt alike, in both directions, with the limit itself allowed.
constexpr double kLargestTurn = 360.0;
// One square metre, itself allowed. The error text in ParsePainting repeats it as 1000000, so the
// two must change together.
constexpr double kLargestIslandMm2 = 1.0e6;

// The command line as typed.
struct RenderTexts {
    std::optional<std::string> input, output, turn, size, colours;
    std::optional<std::string> filaments, minIsland, widthMm;
};

// The initial values are the defaults that kHelp promises: straight on, 600x600 and the
// photograph's colours. A change here needs the same change there.
struct RenderOptions {
    std::string input;
    std::string output;
    double turnH = 0.0;
    double turnV = 0.0;
    int width = 600;
    int height = 600;
    ColourMode colours = ColourMode::Photo;
    PaintOptions painting;
    // The size of the 3MF, not of the picture. Only its widthMm is set and read here, to scale the
    // islands.
    ExportSize size;
};

void ParseTurn(const std::string& value, RenderOptions& options) {
    const auto turn = number_text::Decimals(value, ',', 2);
    // The missing pair is tested first because the other tests read through it. The limits apply
    // to the magnitude, so "-360,45" passes and "0,360.5" is refused.
    if (!turn || std::fabs((*turn)[0]) > kLargestTurn || std::fabs((*turn)[1]) > kLargestTurn)
        throw UsageError("bad --turn value '" + value +
                         "': expected H,V in degrees from -360 to 360");
    options.turnH = (*turn)[0];
    options.turnV = (*turn)[1];
}

void ParseSize(const std::string& value, RenderOptions& options) {
    const auto size = number_text::Size(value);
    // The limit is taken from the renderer, but the message below and kHelp spell it out in digits
    // and must be kept in step.
    const auto fits = [](int side) { return side >= 1 && side <= ReliefRenderer::kMaxSide; };
    if (!size || !fits((*size)[0]) || !fits((*size)[1]))
        throw UsageError("bad --size value '" + value +
                         "': expected WxH, each from 1 to 8192 pixels");
    options.width = (*size)[0];
    options.height = (*size)[1];
}

// The names are compared exactly, so "Clay" is refused. A new mode needs its name here, in the
// message and in both usage texts.
void ParseColours(const std::string& value, RenderOptions& options) {
    if (value == "photo")
        options.colours = ColourMode::Photo;
    else if (value == "clay")
        options.colours = ColourMode::Clay;
    else if (value == "depth")
        options.colours = ColourMode::Depth;
    else if (value == "filaments")
        options.colours = ColourMode::Filaments;
    else if (value == "own")
        options.colours = ColourMode::Own;
    else
        throw UsageError("bad --colors value '" + value +
                         "': expected photo, clay, depth, filaments or own");
}

// --filaments, --min-island and --width-mm: how the filaments paint it.
void ParsePainting(const RenderTexts& texts, RenderOptions& options) {
    // The two arrays are matched by index, and the loop below counts to 3, so another painting
    // option means changing all of them.
    const std::optional<std::string>* given[] = {&texts.filaments, &texts.minIsland,
                                                 &texts.widthMm};
    const char* names[] = {"--filaments", "--min-island", "--width-mm"};
    // An option that would have no effect is refused rather than ignored: "--width-mm 80" without
    // "--colors filaments" is a usage error, since the mode is then still Photo.
    for (std::size_t i = 0; i < 3; ++i)
        if (*given[i] && options.colours != ColourMode::Filaments)
            throw UsageError(std::string(names[i]) + " applies only with --colors filaments");
    // ParseFilaments stores its result in options.painting itself and returns a value only when
    // the text does not fit.
    if (texts.filaments)
        if (const std::optional<PaletteProblem> problem =
                ParseFilaments(*texts.filaments, options.painting))
            throw UsageError("bad --filaments value '" + *texts.filaments +
                             "': " + EnglishReason(*problem) + " (a count or #RRGGBB,#RRGGBB,...)");
    if (texts.minIsland) {
        const std::optional<double> area = number_text::Decimal(*texts.minIsland);
        // Written as !(area >= 0) instead of area < 0 so that a NaN, for which every comparison is
        // false, is refused too. Zero passes and keeps all islands.
        if (!area || !(*area >= 0.0) || *area > kLargestIslandMm2)
            throw UsageError("bad --min-island value '" + *texts.minIsland +
                             "': expected square millimetres from 0 to 1000000");
        options.painting.minIslandMm2 = *area;
    }
    if (texts.widthMm)
        if (auto error = ParseSizeField(SizeField::Width, *texts.widthMm, options.size.widthMm))
            throw UsageError(EnglishReason(*error) + ": " + *texts.widthMm);
}

// Throws UsageError with the reason for a value that does not fit.
void CheckOptions(const RenderTexts& texts, RenderOptions& options) {
    if (!texts.input || !texts.output) throw UsageError("missing INPUT or OUTPUT");
    options.input = *texts.input;
    options.output = *texts.output;
    if (texts.turn) ParseTurn(*texts.turn, options);
    if (texts.size) ParseSize(*texts.size, options);
    if (texts.colours) ParseColours(*texts.colours, options);
    // Must come after ParseColours, because it refuses painting options by the colour mode set
    // there. Before that call the mode would still be the default.
    ParsePainting(texts, options);
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Read the command line.
    const CommandLineText text{"render", kUsage, kHelp};
    RenderTexts texts;
    CommandOptions commandLine;
    commandLine.AddArgument("INPUT", [&](const std::string& v) { texts.input = v; });
    commandLine.AddArgument("OUTPUT", [&](const std::string& v) { texts.output = v; });
    commandLine.AddValue("--turn", texts.turn, "turn and tilt H,V");
    commandLine.AddValue("--size", texts.size, "picture size WxH");
    commandLine.AddValue("--colors", texts.colours, "photo, clay, depth, filaments or own");
    commandLine.AddValue("--filaments", texts.filaments, "filament count or palette");
    commandLine.AddValue("--min-island", texts.minIsland, "smallest island in mm2");
    commandLine.AddValue("--width-mm", texts.widthMm, "the 3MF's width");
    if (const std::optional<int> status = ParseCommandLine(commandLine, args, text, out, err))
        return *status;
    RenderOptions options;
    try {
        CheckOptions(texts, options);
    } catch (const UsageError& error) {
        return ReportUsageError(text, error.what(), err);
    }

    // Open the input as the main window opens it, with the same checks.
    ReliefInput input;
    // The view is built on the window that input owns, so input is declared first: locals are
    // destroyed in reverse order, and the view goes before its window.
    SolidView view(input.Window());
    // Open returns nothing on success and otherwise a finished reason, which needs only the
    // program's name in front.
    if (const std::optional<std::string> refusal = input.Open(options.input)) {
        err << "vornel-cli: " << *refusal << '\n';
        return 1;
    }

    // Draw it as the 3D window draws it.
    view.SetTurn(options.turnH, options.turnV);
    // Passed in every colour mode; outside Filaments these are still the defaults, as
    // ParsePainting refused any typed value.
    view.SetPainting(options.painting, options.size.widthMm);
    view.SetColours(options.colours);
    // Held by reference and read again for the PNG, so the view must stay alive, and not be
    // rendered anew, until the pixels are encoded.
    const ReliefRenderer& picture = view.Render(options.width, options.height);

    // Write the picture whole or not at all.
    try {
        // The whole PNG is built as an argument before WriteFile starts, so encoding is finished
        // before the output is touched.
        png::WriteFile(options.output,
                       png::EncodeRgb8(picture.Width(), picture.Height(), picture.Pixels()));
    } catch (const FileError& error) {
        err << "vornel-cli: cannot write " << error.Path() << ": " << error.Reason() << '\n';
        return 1;
    }
    // Success prints nothing; out serves only ParseCommandLine.
    return 0;
}
