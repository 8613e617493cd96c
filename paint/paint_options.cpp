/*
 * Turns command-line text into paint options. Each parser either writes its result and returns
 * nothing, or returns the problem before touching the options, so a refused value leaves the
 * earlier settings in force.
 */
#include "paint/paint_options.h"

#include <charconv>

std::optional<PaletteProblem> ParseFilaments(std::string_view text, PaintOptions& options) {
    if (text.find('#') != std::string_view::npos) {
        // Parsing goes into a local palette, so a list that fails halfway never reaches the
        // options.
        FilamentPalette palette;
        if (const std::optional<PaletteProblem> problem = ParsePalette(text, palette))
            return problem;
        options.palette = std::move(palette);
        return std::nullopt;
    }
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // Text left over after the number is refused too: "4x" parses as 4 but stops before the x.
    if (error != std::errc() || end != text.data() + text.size()) return PaletteProblem::Count;
    if (count < kFewestFilaments || count > kMostFilaments) return PaletteProblem::Count;
    // An earlier palette would outrank the count, as Automatic() holds only while the palette is
    // empty.
    options.palette = FilamentPalette{};
    options.filamentCount = count;
    return std::nullopt;
}

std::optional<PaintSourceProblem> ParsePaintFrom(std::string_view text, PaintOptions& options) {
    if (text == "own") {
        options.paintFrom = PaintSource::Own;
    } else if (text == "photo") {
        options.paintFrom = PaintSource::Photo;
    } else {
        return PaintSourceProblem::Unknown;
    }
    return std::nullopt;
}

std::string EnglishReason(PaintSourceProblem problem) {
    switch (problem) {
        case PaintSourceProblem::Unknown: return "expected own or photo";
    }
    return {};
}
