/*
 * Takes one shaping run from argument words to a saved model. The words become option texts and
 * then checked options, a photograph is turned into a face bitmap, the input opens through the
 * same code as the window's, and a guide made from the given points or the face found steers the
 * shaping. A stage that fails returns at once, so the model is saved only after the shaping has
 * gone through. Usage errors go to ReportUsageError together with the usage text, other failures
 * become one line on err and status 1. Falling back to the average face or to the oval outline is
 * only a message, and the run goes on.
 */
#include "cli/shape_command.h"

#include <optional>
#include <ostream>

#include "cli/option_parser.h"
#include "cli/photo_input.h"
#include "cli/relief_input.h"
#include "cli/shape_options.h"
#include "face/landmark_model_loader.h"
#include "face/points_file.h"
#include "glue/face_shape_step.h"
#include "photo/photo_error.h"
#include "platform/file.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kUsage[] =
    "usage: vornel-cli shape INPUT OUTPUT.vmz [--points FILE] [--depth R]\n"
    "                        [--outline person|oval] [--detail A] [--print-points]\n";
// Ranges and defaults are written out as text here and are not taken from the settings or their
// limits, so a change there has to be repeated by hand.
constexpr char kHelp[] =
    "  INPUT   a model file (.vmz, opened with its companion bitmap), a 24-bit face bitmap,\n"
    "          or any photograph prepare takes: framed and scaled as prepare does it\n"
    "  OUTPUT  the model file to write; its companion (the face bitmap) goes beside it\n"
    "  --points FILE    the six key points, one a line as NAME X Y (left-eye, right-eye,\n"
    "                   nose-tip, mouth-left, mouth-right, chin; bitmap pixels, y down);\n"
    "                   they place the person's own face where one is found, else the\n"
    "                   average face\n"
    "  --depth R        depth ratio, 1 = a real face's proportions (0.05 to 1, default 0.35)\n"
    "  --outline person|oval\n"
    "                   what the head rises within: the person's own outline found in the\n"
    "                   picture (hair, headwear, neck; the background stays flat), or an\n"
    "                   oval around the face (default person; the oval is used, with a\n"
    "                   message, when the person cannot be told from the background)\n"
    "  --detail A       the face's own forms its shading tells (none where it is only\n"
    "                   darker: brows, eyes, lips), and beyond the face a faint texture\n"
    "                   of its light and dark: 0 none, 1 all (default 1)\n"
    "  --print-points   print the six points used, in the points file's form\n"
    "\n"
    "The face is found with the landmark model $VORNEL_FACE_MODEL (default\n"
    "/usr/share/dlib/shape_predictor_68_face_landmarks.dat); its own 3D shape and\n"
    "place come from the face-mesh network $VORNEL_FACE_MESH_MODEL (default\n"
    "face_mesh.onnx beside the program). Without that network the average face is\n"
    "used, with a message. The person's outline comes from the person-segmentation\n"
    "network $VORNEL_PERSON_MODEL (default person_segmentation.onnx beside the\n"
    "program); without it the picture's colours are cut around the face.\n";
// Ends in a colon and a space because the input's path is appended.
constexpr char kOvalUsed[] =
    "the person could not be told from the background, the oval outline was used: ";
// Starts with a semicolon because it continues a reason already written, either the loader's
// problem or the missing face.
constexpr char kGivePoints[] = "; give the six points with --points FILE";

// Why the face is the average one although a face was found.
std::string MeanFaceUsed(const LandmarkFinder& finder, const std::string& input) {
    // A problem the finder itself reports wins; only without one is the picture named as the
    // cause. Callers use this when a face was found but its person part is empty.
    return "vornel-cli: " +
           finder.MeshProblem().value_or("the face-mesh network sees no face in " + input) +
           "; the average face is used\n";
}
constexpr int kFailureStatus = 1;

// Takes the line without program name or line end and returns the status, so that a caller can
// report and leave in one return statement.
int Fail(std::ostream& err, const std::string& line) {
    err << "vornel-cli: " << line << '\n';
    return kFailureStatus;
}

}  // namespace

int RunShapeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Parse the arguments: nothing is read or written for a usage error.
    const CommandLineText text{"shape", kUsage, kHelp};
    // Optional rather than empty strings, so that an argument that was not given can be told from
    // one given as an empty word.
    std::optional<std::string> inputPath, outputPath;
    ShapeOptionTexts optionTexts;
    bool printPoints = false;
    CommandOptions commandLine;
    commandLine.AddArgument("INPUT", [&](const std::string& v) { inputPath = v; });
    commandLine.AddArgument("OUTPUT", [&](const std::string& v) { outputPath = v; });
    AddShapeOptions(commandLine, optionTexts);
    commandLine.AddFlag("--print-points", printPoints);
    // An empty status means go on; a set one is returned unchanged as the result of the whole
    // command.
    if (const std::optional<int> status = ParseCommandLine(commandLine, args, text, out, err))
        return *status;
    ShapeOptions options;
    try {
        // Thrown rather than reported here, so that missing arguments and bad option values share
        // the handler below.
        if (!inputPath || !outputPath) throw UsageError("INPUT and OUTPUT are needed");
        options = ReadShapeOptions(optionTexts);
    } catch (const std::invalid_argument& error) {  // usage and points file errors
        return ReportUsageError(text, error.what(), err);
    } catch (const FileError& error) {
        return Fail(err, "cannot read " + error.Path() + ": " + error.Reason());
    }

    // A photograph becomes its face bitmap first, as prepare makes it; the
    // bitmap then opens as any other. The framing builds the face detector
    // that the landmark finder copies: the model loads after it, not beside
    // it, where both would only contend for the machine.
    std::optional<ScratchFaceBitmap> photoFace;
    if (IsPhotographInput(*inputPath)) {
        try {
            // Built in place in an optional declared outside this block: the bitmap object lives
            // until the function returns, so its path still holds when the input is opened from it
            // below.
            photoFace.emplace(*inputPath);
        } catch (const FileError& error) {
            // A FileError carries the path that failed, which is printed as it stands; the
            // PhotoError line below names the input instead.
            return Fail(err, "cannot open " + error.Path() + ": " + error.Reason());
        } catch (const PhotoError& error) {
            return Fail(err, "cannot read " + *inputPath + ": " + error.what());
        }
    }

    // The landmark model loads on its own thread while the input opens.
    LandmarkModelLoader loader;
    loader.Start();

    // Open the input exactly as the window's File menu does.
    ReliefInput input;
    // Open gives back a refusal text, and an empty optional means success. For a photograph it
    // gets the scratch bitmap's path, while later messages still name the path the user typed.
    if (const std::optional<std::string> refusal =
            input.Open(photoFace ? photoFace->Path() : *inputPath))
        return Fail(err, *refusal);
    // Taken after Open because it describes the opened relief; its width and height are the bounds
    // for the given points.
    const ReliefView relief = input.Window().Relief();

    // The guide: the points given, or the face found.
    FaceGuide guide;
    if (options.points) {
        try {
            // This check has to wait until here: the points file was parsed before the bitmap's
            // size was known.
            CheckKeyPoints(*options.points, relief.width, relief.height);
        } catch (const PointsFileError& error) {
            return ReportUsageError(text, options.pointsPath + ": " + error.what(), err);
        }
        // The given points are the final keys. The search below can add a mesh to the guide but
        // does not move them, and when the loader yields no finder it is skipped and the points
        // alone are used.
        guide.keys = *options.points;
        // The points bend this person's own face where one is found.
        if (LandmarkFinder* finder = loader.Wait()) {
            const std::optional<FoundFace> found = finder->Find(relief);
            if (found && found->person) guide.mesh = found->person->mesh;
            if (found && !found->person) err << MeanFaceUsed(*finder, *inputPath);
        }
    } else {
        LandmarkFinder* finder = loader.Wait();
        // Without given points there is nothing to fall back on, so a missing finder ends the run.
        // Problem() is dereferenced here, which relies on it being set whenever Wait() gives null.
        if (finder == nullptr)
            return Fail(err, loader.Problem()->what() + std::string(kGivePoints));
        const std::optional<FoundFace> found = finder->Find(relief);
        if (!found) return Fail(err, "no face found in " + *inputPath + kGivePoints);
        guide = found->Guide();
        if (!found->person) err << MeanFaceUsed(*finder, *inputPath);
    }

    // Shape the relief as one step and save it with its companion.
    try {
        // ShapedInOval is a success with a remark: the relief has been shaped, and the save below
        // still follows.
        if (ApplyFaceShape(input.Window(), guide, options.settings) ==
            FaceShapeOutcome::ShapedInOval)
            err << "vornel-cli: " << kOvalUsed << *inputPath << '\n';
    } catch (const std::invalid_argument& error) {
        return ReportUsageError(text, options.pointsPath + ": " + error.what(), err);
    }
    if (const std::optional<std::string> refusal = input.SaveModelAs(*outputPath))
        return Fail(err, *refusal);
    // Comes after the save, so points on out mean that the model was written. They are the given
    // points or the found ones, whichever guided the shaping.
    if (printPoints) out << FormatPointsFile(guide.keys);
    return 0;
}
