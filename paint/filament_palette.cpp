/*
 * Reads a typed filament palette, checks it and writes palettes back as text. Parsing splits at
 * commas, trims each entry and converts it strictly, then checks the number of colours and looks
 * for repeats; the first problem found is the one reported. Writing uses the same separator and
 * colour form, so a valid palette survives a round trip.
 */
#include "paint/filament_palette.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kColourTextLength = 7;  // #RRGGBB
constexpr char kSeparator = ',';

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<Rgb8> ColourOf(std::string_view text) {
    if (text.size() != kColourTextLength || text[0] != '#') return std::nullopt;
    std::uint8_t channels[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = HexValue(text[1 + 2 * i]);
        const int low = HexValue(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make one channel: F0 is 15 * 16 + 0 = 240.
        channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Rgb8{channels[0], channels[1], channels[2]};
}

}  // namespace

bool HasRepeatedColour(const FilamentPalette& palette) {
    const std::vector<Rgb8>& colours = palette.colours;
    // Each colour is sought only among those before it, so it does not match itself.
    for (auto i = colours.begin(); i != colours.end(); ++i)
        if (std::find(colours.begin(), i, *i) != i) return true;
    return false;
}

std::optional<PaletteProblem> ParsePalette(std::string_view text, FilamentPalette& palette) {
    // Collected apart from the output, which is assigned only after all checks have passed.
    FilamentPalette read;
    while (true) {
        const std::size_t end = text.find(kSeparator);
        // Without a further comma, end is npos and substr takes the rest. Empty text or a trailing
        // comma yields an empty entry, which is refused as NotAColour.
        const std::optional<Rgb8> colour = ColourOf(Trimmed(text.substr(0, end)));
        if (!colour) return PaletteProblem::NotAColour;
        read.colours.push_back(*colour);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    if (read.Count() < kFewestFilaments || read.Count() > kMostFilaments)
        return PaletteProblem::Count;
    if (HasRepeatedColour(read)) return PaletteProblem::Repeated;
    palette = std::move(read);
    return std::nullopt;
}

std::string ColourText(Rgb8 colour) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const std::uint8_t c : {colour.r, colour.g, colour.b}) {
        text += kHex[c >> 4];
        text += kHex[c & 0xF];
    }
    return text;
}

std::string PaletteText(const FilamentPalette& palette) {
    std::string text;
    for (const Rgb8& colour : palette.colours) {
        if (!text.empty()) text += kSeparator;
        text += ColourText(colour);
    }
    return text;
}

std::string EnglishReason(PaletteProblem problem) {
    switch (problem) {
        case PaletteProblem::NotAColour: return "each filament must be a colour #RRGGBB";
        case PaletteProblem::Count: return "expected 2 to 16 filaments";
        case PaletteProblem::Repeated: return "a colour is given twice";
    }
    // Reached only by a value outside the enumerators.
    return {};
}
