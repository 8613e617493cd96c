/*
 * Reads and writes key points as text, one per line as a name, x and y. ParsePointsFile cuts the
 * text into lines and words and returns points only when each was given exactly once.
 * CheckKeyPoints is a separate step because it needs the bitmap's size, which parsing does not
 * know. Problems in either are thrown as PointsFileError.
 */
#include "face/points_file.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/number_text.h"

namespace {

constexpr double kLeastEyeDistance = 2.0;
// A pixel covers half a pixel on either side of its centre.
constexpr double kPixelHalf = 0.5;

// The carriage return counts as blank, so lines ending in \r\n leave none on their last word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words are views into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

[[noreturn]] void Fail(int lineNumber, const std::string& reason) {
    throw PointsFileError("line " + std::to_string(lineNumber) + ": " + reason);
}

double Number(std::string_view word, int lineNumber) {
    const std::optional<double> value = number_text::Decimal(word);
    if (!value) Fail(lineNumber, "not a number: " + std::string(word));
    return *value;
}

}  // namespace

KeyPoints ParsePointsFile(std::string_view text) {
    KeyPoints points{};
    std::array<bool, kKeyPointCount> seen{};
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline has to empty the text here: npos + 1 wraps to 0, which
        // would take the same line again forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        // A # opens a comment only at the line's first word; after a point it counts as a further
        // word and fails the check for three.
        if (words.empty() || words.front().front() == '#') continue;
        const std::optional<int> index = KeyPointIndex(words[0]);
        if (!index) Fail(lineNumber, "unknown point name: " + std::string(words[0]));
        if (words.size() != 3) Fail(lineNumber, "expected NAME X Y");
        if (seen[*index]) Fail(lineNumber, "repeated point: " + std::string(words[0]));
        seen[*index] = true;
        points[*index] = {Number(words[1], lineNumber), Number(words[2], lineNumber)};
    }
    for (int i = 0; i < kKeyPointCount; ++i)
        if (!seen[i]) throw PointsFileError("missing point: " + std::string(KeyPointName(i)));
    return points;
}

void CheckKeyPoints(const KeyPoints& points, int width, int height) {
    for (int i = 0; i < kKeyPointCount; ++i) {
        const BitmapPoint& p = points[i];
        // For a width of 100, x may run from -0.5 to 99.5, both ends included.
        if (p.x < -kPixelHalf || p.x > width - kPixelHalf || p.y < -kPixelHalf ||
            p.y > height - kPixelHalf)
            throw PointsFileError(std::string(KeyPointName(i)) + " lies outside the " +
                                  std::to_string(width) + " x " + std::to_string(height) +
                                  " bitmap");
    }
    if (EyeDistance(points) < kLeastEyeDistance)
        throw PointsFileError("the eyes are less than 2 pixels apart");
}

// Coordinates are rounded to two decimals, so 12.346 is written as 12.35.
std::string FormatPointsFile(const KeyPoints& points) {
    std::string text;
    for (int i = 0; i < kKeyPointCount; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %.2f %.2f\n", KeyPointName(i).data(), points[i].x,
                      points[i].y);
        text += line;
    }
    return text;
}
