#include "cli/prepare_command.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <string_view>

#include <QLoggingCategory>

#include "photo/face_bitmap.h"
#include "photo/face_from_photo.h"
#include "photo/face_geometry.h"
#include "photo/photo_error.h"
#include "photo/photo_file.h"
#include "platform/file.h"

namespace {

constexpr char kUsage[] =
    "usage: vornel-cli prepare PHOTO OUTPUT.bmp [--crop X,Y,W,H] [--size WxH]\n";
constexpr char kHelp[] =
    "Makes a face bitmap (24-bit, at most 130 x 150) from a photograph: JPEG, PNG,\n"
    "BMP of any depth, GIF, and WebP or TIFF where Qt's plugins are installed. The\n"
    "orientation tag is applied, colours are converted to sRGB, transparency is put\n"
    "on white, and the crop is averaged down. Prints the size written, e.g. 130x150.\n"
    "  --crop X,Y,W,H  the part to use, in the photograph's pixels after orientation\n"
    "                  (default: the centred 13:15 frame, as large as fits)\n"
    "  --size WxH      the bitmap's size, at most 130x150 (default: the largest with\n"
    "                  the crop's proportions, never larger than the crop)\n";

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
    std::vector<int> numbers;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (numbers.size() < count) {
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == at || value < 0) return std::nullopt;
        numbers.push_back(value);
        at = next;
        if (numbers.size() < count) {
            if (at == end || *at != separator) return std::nullopt;
            ++at;
        }
    }
    if (at != end) return std::nullopt;
    return numbers;
}

PixelRect ParseCrop(const std::string& text) {
    const auto numbers = Numbers(text, ',', 4);
    if (!numbers) throw BadArguments{"--crop wants X,Y,W,H in whole pixels, not '" + text + "'"};
    const PixelRect crop{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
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

Arguments Parse(const std::vector<std::string>& args) {
    Arguments parsed;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string word = args[i];
        std::optional<std::string> value;
        if (const std::size_t equals = word.find('=');
            word.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = word.substr(equals + 1);
            word.resize(equals);
        }
        const bool isOption = word == "--crop" || word == "--size";
        if (isOption && !value) {
            if (i + 1 == args.size()) throw BadArguments{word + " needs a value"};
            value = args[++i];
        }
        if (word == "--crop") {
            parsed.request.crop = ParseCrop(*value);
        } else if (word == "--size") {
            parsed.request.size = ParseSize(*value);
        } else if (word.size() > 1 && word[0] == '-') {
            throw BadArguments{"unknown option " + word};
        } else {
            files.push_back(word);
        }
    }
    if (files.size() < 2) throw BadArguments{"PHOTO and OUTPUT.bmp are needed"};
    if (files.size() > 2) throw BadArguments{"one PHOTO and one OUTPUT.bmp, not " + files[2]};
    parsed.photo = files[0];
    parsed.output = files[1];
    return parsed;
}

int UsageError(std::ostream& err, const std::string& reason) {
    err << "vornel-cli prepare: " << reason << '\n' << kUsage;
    return 2;
}

int FileFailure(std::ostream& err, const char* verb, const std::string& path,
                const std::string& reason) {
    err << "vornel-cli: cannot " << verb << ' ' << path << ": " << reason << '\n';
    return 1;
}

}  // namespace

int RunPrepareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Parse the arguments.
    for (const std::string& arg : args)
        if (arg == "--help") {
            out << kUsage << kHelp;
            return 0;
        }
    Arguments parsed;
    try {
        parsed = Parse(args);
    } catch (const BadArguments& bad) {
        return UsageError(err, bad.reason);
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
    if (parsed.request.crop && !face_geometry::CropFits(*parsed.request.crop, photo)) {
        const PixelRect& crop = *parsed.request.crop;
        return UsageError(err, "--crop " + std::to_string(crop.x) + "," + std::to_string(crop.y) +
                                   "," + std::to_string(crop.width) + "," +
                                   std::to_string(crop.height) + " reaches outside the " +
                                   std::to_string(photo.width) + "x" +
                                   std::to_string(photo.height) + " photograph");
    }

    // Make the face and write it.
    RgbImage face;
    try {
        face = FaceFromPhoto(*decoder, parsed.request);
    } catch (const PhotoError& error) {
        return FileFailure(err, "read", parsed.photo, error.what());
    }
    try {
        WriteFaceBitmap(parsed.output, face);
    } catch (const FileError& error) {
        return FileFailure(err, "write", parsed.output, error.Reason());
    }

    // Say what was written.
    out << face.width << 'x' << face.height << '\n';
    return 0;
}
