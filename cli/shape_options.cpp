/*
 * Turns the shaping options into checked settings in two steps. AddShapeOptions has the parser
 * store the values as plain text, and ReadShapeOptions, called after parsing, converts them and
 * loads the points file. An option that was not given leaves its text empty and the default in
 * place. The points file comes last, so a bad number or outline is reported before a file is
 * opened.
 */
#include "cli/shape_options.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/option_parser.h"
#include "face/points_file.h"
#include "platform/file.h"
#include "platform/number_text.h"

namespace {

// Far beyond six lines of points: a file this large is not one.
constexpr std::size_t kLargestPointsFile = 64 * 1024;

std::string ReadText(const std::string& path) {
    File file(path, File::Mode::Read);
    std::string text;
    char buffer[4096];
    // A count of 0 ends the loop.
    while (const std::size_t count = file.Read(buffer, sizeof buffer)) {
        text.append(buffer, count);
        // Checked after each block, so a huge file is given up early: text never holds more than
        // 65536 + 4096 bytes. A file of exactly 65536 bytes still passes.
        if (text.size() > kLargestPointsFile) throw PointsFileError(path + ": not a points file");
    }
    return text;
}

}  // namespace

void AddShapeOptions(CommandOptions& commandLine, ShapeOptionTexts& texts) {
    commandLine.AddValue("--points", texts.points, "");
    commandLine.AddValue("--depth", texts.depth, "");
    commandLine.AddValue("--outline", texts.outline, "");
    commandLine.AddValue("--detail", texts.detail, "");
}

ShapeOptions ReadShapeOptions(const ShapeOptionTexts& texts) {
    ShapeOptions options;
    if (texts.depth) {
        const std::optional<double> depth = number_text::Decimal(*texts.depth);
        if (!depth) throw UsageError("--depth needs a number: " + *texts.depth);
        // Both ends are allowed. The message spells the limits out, so it must change together
        // with the constants.
        if (*depth < kMinDepthRatio || *depth > kMaxDepthRatio)
            throw UsageError("--depth must lie between 0.05 and 1: " + *texts.depth);
        options.settings.depthRatio = *depth;
    }
    if (texts.outline) {
        if (*texts.outline == "person")
            options.settings.outline = ReliefOutline::Person;
        else if (*texts.outline == "oval")
            options.settings.outline = ReliefOutline::Oval;
        else
            throw UsageError("--outline must be person or oval: " + *texts.outline);
    }
    if (texts.detail) {
        const std::optional<double> detail = number_text::Decimal(*texts.detail);
        if (!detail) throw UsageError("--detail needs a number: " + *texts.detail);
        if (*detail < kMinDetail || *detail > kMaxDetail)
            throw UsageError("--detail must lie between 0 and 1: " + *texts.detail);
        options.settings.detail = *detail;
    }
    if (texts.points) {
        options.pointsPath = *texts.points;
        const std::string text = ReadText(*texts.points);
        try {
            options.points = ParsePointsFile(text);
        } catch (const PointsFileError& error) {
            // The parser sees only the text, so the path is added here. ReadText stays outside the
            // try because its own error already starts with the path.
            throw PointsFileError(*texts.points + ": " + error.what());
        }
    }
    return options;
}
