/*
 * Turns a photograph into a small face bitmap in one command-line run. RunPrepareCommand collects
 * the words as typed, and Check turns them into Arguments or throws BadArguments, all before any
 * photograph is opened. The decoder then gives the photograph's size, against which a typed crop
 * is checked, MakeFramedFace produces the pixels and WriteFaceBitmap stores them. Bad arguments
 * end in ReportUsageError's status, file and photo failures in FileFailure's 1, and a finished run
 * in 0.
 */
#include "cli/prepare_command.h"

#include <optional>
#include <ostream>
#include <string_view>

#include <QLoggingCategory>

#include "cli/framed_face.h"
#include "cli/option_parser.h"
#include "photo/face_bitmap.h"
#include "photo/face_geometry.h"
#include "photo/photo_error.h"
#include "photo/photo_file.h"
#include "platform/file.h"
#include "platform/number_text.h"

namespace {

constexpr char kUsage[] =
    "usage: vornel-cli prepare PHOTO OUTPUT.bmp [--crop X,Y,W,H] [--size WxH]\n";
constexpr char kHelp[] =
    "Makes a face bitmap (24-bit, at most 130 x 150) from a photograph: JPEG, PNG,\n"
    "BMP of any depth, GIF, and WebP or TIFF where Qt's plugins are installed. The\n"
    "orientation tag is applied, colours are converted to sRGB, transparency is put\n"
    "on white, and the crop is averaged down. Prints the size written, e.g. 130x150.\n"
    "  --crop X,Y,W,H  the part to use, in the photograph's pixels after orientation\n"
    "                  (default: a 13:15 frame fitted to the head of the largest face\n"
    "                  found, else the centred 13:15 frame as large as fits)\n"
    "  --size WxH      the bitmap's size, at most 130x150 (default: the largest with\n"
    "                  the crop's proportions, never larger than the crop)\n";

constexpr char kNoFace[] = "no face found; the centred frame is used";

struct Arguments {
    std::string photo;
    std::string output;
    FaceRequest request;
};

// A usage error: its one-line reason.
struct BadArguments {
    std::string reason;
};

// Whole non-negative numbers separated by one character, e.g. "10,20,30,40".
std::optional<std::vector<int>> Numbers(std::string_view text, char separator, std::size_t count) {
    auto numbers = number_text::Wholes(text, separator, count);
    if (!numbers) return std::nullopt;
    // One negative number spoils the whole list, so "-5,0,130,150" gives nothing and is reported
    // as badly formed, not as a crop outside the photograph.
    for (int value : *numbers)
        if (value < 0) return std::nullopt;
    return numbers;
}

// Checks only what the text alone can tell. Whether the crop lies inside the photograph has to
// wait until the decoder knows its size.
PixelRect ParseCrop(const std::string& text) {
    const auto numbers = Numbers(text, ',', 4);
    if (!numbers) throw BadArguments{"--crop wants X,Y,W,H in whole pixels, not '" + text + "'"};
    const PixelRect crop{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
    // Zero is fine for X and Y, so "0,0,130,150" passes, but "10,10,0,150" would select nothing
    // and is refused.
    if (crop.width == 0 || crop.height == 0)
        throw BadArguments{"--crop " + text + " has no pixels"};
    return crop;
}

PixelSize ParseSize(const std::string& text) {
    const auto numbers = Numbers(text, 'x', 2);
    if (!numbers) throw BadArguments{"--size wants WxH in whole pixels, not '" + text + "'"};
    const PixelSize size{(*numbers)[0], (*numbers)[1]};
    if (!face_geometry::IsFaceSize(size))
        throw BadArguments{"--size " + text + " is not within 1x1 to 130x150"};
    return size;
}

// The command line as typed.
struct Texts {
    // An unset text means the word was not typed; a set one, even if empty, goes to its parser in
    // Check.
    std::optional<std::string> photo, output, crop, size;
};

// Throws for the first fault met: missing names, then the crop, then the size. An option that was
// not typed leaves its field of the request as FaceRequest starts it.
Arguments Check(const Texts& texts) {
    if (!texts.photo || !texts.output) throw BadArguments{"PHOTO and OUTPUT.bmp are needed"};
    Arguments parsed;
    parsed.photo = *texts.photo;
    parsed.output = *texts.output;
    if (texts.crop) parsed.request.crop = ParseCrop(*texts.crop);
    if (texts.size) parsed.request.size = ParseSize(*texts.size);
    return parsed;
}

// Prints one line such as "vornel-cli: cannot open a.jpg: REASON" and gives back the exit status,
// so a caller can report and leave in one statement.
int FileFailure(std::ostream& err, const char* verb, const std::string& path,
                const std::string& reason) {
    err << "vornel-cli: cannot " << verb << ' ' << path << ": " << reason << '\n';
    return 1;
}

}  // namespace

int RunPrepareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Parse the arguments.
    const CommandLineText text{"prepare", kUsage, kHelp};
    Texts texts;
    CommandOptions commandLine;
    commandLine.AddArgument("PHOTO", [&](const std::string& v) { texts.photo = v; });
    commandLine.AddArgument("OUTPUT", [&](const std::string& v) { texts.output = v; });
    commandLine.AddValue("--crop", texts.crop, "X,Y,W,H");
    commandLine.AddValue("--size", texts.size, "WxH");
    // A status ends the run with that exit code; no status means that texts is filled and the
    // command goes on.
    if (const std::optional<int> status = ParseCommandLine(commandLine, args, text, out, err))
        return *status;
    Arguments parsed;
    try {
        parsed = Check(texts);
    } catch (const BadArguments& bad) {
        return ReportUsageError(text, bad.reason, err);
    }
    // The readers' own warnings would only repeat the reason given below.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));

    // Read the photograph's header; the crop must lie inside it.
    std::optional<PhotoDecoder> decoder;
    try {
        decoder.emplace(ReadPhotoFile(parsed.photo));
    } catch (const FileError& error) {
        return FileFailure(err, "open", parsed.photo, error.Reason());
    } catch (const PhotoError& error) {
        return FileFailure(err, "read", parsed.photo, error.what());
    }
    const PixelSize photo = decoder->Size();
    // Without --crop there is nothing to check, as the frame is then chosen from the photograph
    // itself. For a 400x300 photograph, "300,0,130,150" would end at x = 430 and is a usage error,
    // although its form was right.
    if (parsed.request.crop && !face_geometry::CropFits(*parsed.request.crop, photo)) {
        const PixelRect& crop = *parsed.request.crop;
        return ReportUsageError(text,
                                "--crop " + std::to_string(crop.x) + "," + std::to_string(crop.y) +
                                    "," + std::to_string(crop.width) + "," +
                                    std::to_string(crop.height) + " reaches outside the " +
                                    std::to_string(photo.width) + "x" +
                                    std::to_string(photo.height) + " photograph",
                                err);
    }

    // Make the face and write it.
    FramedFace face;
    // Knowing the size does not prove that the pixels can be decoded, so a PhotoError can still
    // come here. Nothing has been written by then.
    try {
        face = MakeFramedFace(*decoder, parsed.request);
    } catch (const PhotoError& error) {
        return FileFailure(err, "read", parsed.photo, error.what());
    }
    try {
        WriteFaceBitmap(parsed.output, face.pixels);
    } catch (const FileError& error) {
        return FileFailure(err, "write", parsed.output, error.Reason());
    }

    // Say what was written.
    if (!face.faceFound) err << "vornel-cli: " << kNoFace << '\n';
    // The size goes to out and the no-face note to err, so a script can read "130x150" without
    // filtering. A missing face still counts as success.
    out << face.pixels.width << 'x' << face.pixels.height << '\n';
    return 0;
}
