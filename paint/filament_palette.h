#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/mesh_types.h"

// How many filaments a painted relief may use, and how many the export asks
// for when nobody says.
inline constexpr int kFewestFilaments = 2;
inline constexpr int kMostFilaments = 16;
inline constexpr int kDefaultFilamentCount = 4;

// The filaments' colours in the printer's order: filament k is colours[k - 1].
struct FilamentPalette {
    std::vector<Rgb8> colours;
    int Count() const { return static_cast<int>(colours.size()); }
};

// Why a typed palette or filament count is refused.
enum class PaletteProblem {
    NotAColour,  // an entry is not #RRGGBB
    Count,       // fewer than kFewestFilaments or more than kMostFilaments
    Repeated,    // the same colour twice
};

// Whether some colour stands in the palette twice: two filaments of one
// colour could not be told apart in the painting.
bool HasRepeatedColour(const FilamentPalette& palette);

// Reads "#RRGGBB,#RRGGBB,..." (hex digits in either case, spaces around the
// entries allowed) into `palette`. On a problem, `palette` is left as it was.
std::optional<PaletteProblem> ParsePalette(std::string_view text, FilamentPalette& palette);

// "#RRGGBB" of a colour (upper-case hex), and a palette as ParsePalette reads it.
std::string ColourText(Rgb8 colour);
std::string PaletteText(const FilamentPalette& palette);

// The reason in English, for the command line.
std::string EnglishReason(PaletteProblem problem);
