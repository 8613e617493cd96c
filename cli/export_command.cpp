/*
 * Turns the words of one command into one written export, in stages that end the run with a
 * message as soon as one fails. The words become a Request, the input is opened, and files in the
 * way and size limits are checked before ExportRelief builds anything. The own colours are added
 * to the job before the export, and their note is read only after it has succeeded, so that the
 * closing report can tell what was painted. Refused inputs and failed writes return 1, an exceeded
 * limit kUsageErrorStatus.
 */
#include "cli/export_command.h"

#include <cctype>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "cli/export_options.h"
#include "cli/option_parser.h"
#include "cli/relief_input.h"
#include "export/depth_range.h"
#include "export/export_plan.h"
#include "export/export_refusal.h"
#include "export/height_map.h"
#include "glue/person_colours.h"
#include "mesh/photo_colours.h"
#include "paint/automatic_palette.h"
#include "platform/file.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

namespace {

// Every option named here is registered in AddExportOptions; the two lists are kept in step by
// hand.
constexpr char kUsage[] =
    "usage: vornel-cli export INPUT OUTPUT [--width-mm W] [--depth-scale S] [--base-mm B] "
    "[--cell MM|points] [--surface-only] [--overwrite]\n"
    "                          [--filaments N|#RRGGBB,...] [--base-filament K] [--min-island "
    "MM2]\n"
    "                          [--paint-from own|photo] [--no-colors]\n";
// The defaults and limits told here are plain text, so a change to a checked value must be
// repeated here, as with the 1 that --base-filament starts from.
constexpr char kHelp[] =
    "  INPUT   a model file (.vmz, opened with its companion bitmap) or a 24-bit face bitmap\n"
    "  OUTPUT  .stl (binary), .3mf, .obj (with .mtl and .png texture), .ply (binary, vertex\n"
    "          colours) or .png (16-bit height map)\n"
    "  --width-mm W     outer width of the solid in millimetres (default 100)\n"
    "  --depth-scale S  depth scale, 1 = true proportions (default 1)\n"
    "  --base-mm B      plate under the lowest relief point in millimetres (default 2)\n"
    "  --cell MM        largest cell of the surface in millimetres (default 0.2): each\n"
    "                   cell between four points is cut into N x N, N = ceil(point\n"
    "                   spacing / MM), the surface smooth through every point; the\n"
    "                   height map has a pixel per vertex. points: N = 1, the\n"
    "                   points' own mesh. At most 5000000 triangles and 8192 pixels\n"
    "                   a side; beyond that refused with the cell size that fits\n"
    "  --surface-only   .obj and .ply: the relief surface without walls and back\n"
    "  --overwrite      .obj: also replace the .mtl and .png beside it when they are\n"
    "                   there already; without it the export refuses (OUTPUT itself\n"
    "                   is always replaced)\n"
    "  --filaments N|#RRGGBB,...\n"
    "                   .3mf: paint the relief with filaments for a multi-material\n"
    "                   printer instead of the photograph's colours: N (2 to 16)\n"
    "                   colours chosen from the photograph, most used first, or the\n"
    "                   filaments' own colours in the printer's order\n"
    "  --base-filament K  the filament of the side walls, back and plate (default 1)\n"
    "  --min-island MM2   islands of one filament smaller than this take the filament\n"
    "                   around them (default 1; 0 keeps every triangle's own)\n"
    "  --paint-from own|photo\n"
    "                   what the filaments paint: own (default), the person's own\n"
    "                   colours by region (skin, hair, brows and eyes, lips, clothes,\n"
    "                   background) with the photograph's light taken out, since the\n"
    "                   print is lit again by the room through its own shape; photo,\n"
    "                   the photograph's colours as they are. Without a face found,\n"
    "                   the photograph's colours\n"
    "  --no-colors      .3mf: the shape alone, without colours or materials\n";
// Filled only after the words are parsed. The format depends on both output and options, so it is
// set last.
struct Request {
    std::string input;
    std::string output;
    ExportFormat format = ExportFormat::Stl;
    ExportOptions options;
    bool overwrite = false;
};

// Works the figures out again from the relief and the options instead of taking them from the job,
// so it needs the same relief that was exported. It is called only once the files are written.
void PrintWritten(const Request& request, const ReliefView& relief, bool paintedFromPhoto,
                  std::ostream& out) {
    out << "wrote " << request.output;
    const std::optional<ExportPlan> plan = PlanExport(relief.width, relief.height, request.options);
    if (request.format == ExportFormat::HeightMap) {
        // Without a plan the size falls back to a pixel per relief point, so a 130 x 150 relief is
        // told as 130 x 150 pixels.
        const DepthRange range = DepthRangeOf(relief);
        const std::uint64_t columns =
            plan ? plan->columns : static_cast<std::uint64_t>(relief.width);
        const std::uint64_t rows = plan ? plan->rows : static_cast<std::uint64_t>(relief.height);
        out << ": " << columns << " x " << rows << " pixels, depths " << FloatText(range.min)
            << " to " << FloatText(range.max) << '\n';
        // The filament note below cannot apply to a height map: OutputFormatOf refuses --filaments
        // for any format but .3mf.
        return;
    }
    // Both the summary and the plan are needed for the figures. If either is empty, the line ends
    // after the file's name.
    if (const std::optional<ExportSummary> summary = SummarizeExport(relief, request.options.size);
        summary && plan)
        out << ": " << OuterSizeText(*summary) << ", "
            << plan->TrianglesOf(request.format, request.options.surfaceOnly) << " triangles";
    out << '\n';
    // A palette chosen from the photograph can come out smaller than asked: with 8 filaments asked
    // and 5 available, the note says 5. It is left out when the person's own colours were painted,
    // since the photograph's count says nothing about those.
    if (const std::optional<PaintOptions>& paint = request.options.paint;
        paint && paint->Automatic() && paintedFromPhoto) {
        const int available = AvailableFilaments(PhotoColours(relief), paint->filamentCount);
        if (available < paint->filamentCount)
            out << "the photograph has only " << available << " distinct colours: painted with "
                << available << " filaments\n";
    }
}

}  // namespace

int RunExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Parse the arguments: nothing is read or written for a usage error.
    const CommandLineText text{"export", kUsage, kHelp};
    // Optional, so that an argument never given can be told from one given as empty text.
    std::optional<std::string> inputPath, outputPath;
    ExportOptionTexts optionTexts;
    CommandOptions commandLine;
    commandLine.AddArgument("INPUT", [&](const std::string& v) { inputPath = v; });
    commandLine.AddArgument("OUTPUT", [&](const std::string& v) { outputPath = v; });
    AddExportOptions(commandLine, optionTexts);
    // A status here ends the run at once. No status means that the words were read, though INPUT
    // or OUTPUT may still be absent, which is checked below.
    if (const std::optional<int> status = ParseCommandLine(commandLine, args, text, out, err))
        return *status;
    Request request;
    // The checks in this block report by throwing std::invalid_argument, so that a single handler
    // turns each of them into a usage error.
    try {
        if (!inputPath || !outputPath) throw std::invalid_argument("INPUT and OUTPUT are needed");
        request.input = *inputPath;
        request.output = *outputPath;
        request.options = ReadExportOptions(optionTexts);
        request.overwrite = optionTexts.overwrite;
        // Comes after the options are read, because the extension is checked against them: out.stl
        // is a good name alone but throws together with --filaments.
        request.format = OutputFormatOf(request.output, request.options);
    } catch (const std::invalid_argument& error) {
        return ReportUsageError(text, error.what(), err);
    }

    // Open the input exactly as the window's File menu does.
    ReliefInput input;
    // A filled result is the failure here: it holds the reason to print, and an empty one means
    // that the relief is open.
    if (const std::optional<std::string> refusal = input.Open(request.input)) {
        err << "vornel-cli: " << *refusal << '\n';
        return 1;
    }

    // Write the relief, replacing no file unasked.
    if (const std::optional<std::string> inTheWay =
            FileInTheWay(request.output, request.format, request.overwrite)) {
        // Reached before anything is written, so a refusal leaves the files already there as they
        // were.
        err << "vornel-cli: cannot write " << *inTheWay << ": " << kFileInTheWayReason << '\n';
        return 1;
    }
    // Refuse an export beyond the limits before building any of it.
    const ReliefView relief = input.Window().Relief();
    if (const std::optional<LimitExceeded> exceeded =
            CheckExportLimits(relief.width, relief.height, request.format, request.options)) {
        err << "vornel-cli: cannot export " << request.input << ": " << EnglishText(*exceeded)
            << '\n';
        // Counts as a usage error, unlike the failures around it: the same input can be exported
        // with other options, such as a larger --cell.
        return kUsageErrorStatus;
    }
    ExportJob job = ExportJobOf(relief, request.format, request.options, request.output);
    // Must come between making the job and exporting it, since it adds the own colours to the job
    // that ExportRelief reads. The note is kept as a future, so nothing waits for it here.
    const std::shared_future<OwnColoursNote> ownColoursNote = AddOwnColoursLater(job, relief);
    try {
        ExportRelief(job);
    } catch (const ExportRefused& refused) {
        err << "vornel-cli: cannot export " << request.input << ": "
            << EnglishText(refused.Problem()) << '\n';
        return 1;
    } catch (const EncoderFailed& error) {
        err << "vornel-cli: cannot export " << request.input << ": " << error.what() << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        err << "vornel-cli: cannot export " << request.input << ": out of memory\n";
        return 1;
    } catch (const FileError& error) {
        // Names the path that failed instead of OUTPUT, since an .obj export also writes an .mtl
        // and a .png.
        err << "vornel-cli: cannot write " << error.Path() << ": " << error.Reason() << '\n';
        return 1;
    }
    // Waits until the note is ready. Its text is empty when there is nothing to tell.
    const std::string noOwnColours = ownColoursNote.get().english;
    // The own colours are either promised in ownLater or held in own. valid() is asked first
    // because get() on a future without a shared state is undefined. Empty colours in the place
    // that applies mean that the photograph's were used.
    const bool paintedFromPhoto =
        job.ownLater.valid() ? job.ownLater.get().own.empty() : job.own.empty();
    PrintWritten(request, relief, paintedFromPhoto, out);
    if (!noOwnColours.empty()) out << noOwnColours << '\n';
    return 0;
}
