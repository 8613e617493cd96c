#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "paint/filament_palette.h"

// Which colours a relief is painted by.
enum class PaintSource {
    Own,    // the person's own colours, the photograph's light taken out, by region
    Photo,  // the photograph's colours as they are
};

// Why a --paint-from value is refused.
enum class PaintSourceProblem {
    Unknown,  // neither "own" nor "photo"
};

// How a relief is painted with filaments.
struct PaintOptions {
    // The user's own filaments; when empty, `filamentCount` colours are
    // chosen from the colours painted by (PaintSurface).
    FilamentPalette palette;
    int filamentCount = kDefaultFilamentCount;
    // The filament of the side walls, the back and the plate (1-based).
    int baseFilament = 1;
    // Islands of one filament with a smaller area seen from the front take
    // the filament around them; 0 keeps every triangle's nearest filament.
    double minIslandMm2 = 1.0;
    // The own colours where the caller has them (PaintSurface's OwnColours),
    // else the photograph's.
    PaintSource paintFrom = PaintSource::Own;

    bool Automatic() const { return palette.colours.empty(); }
    // The number of filaments asked for: the palette's or the count.
    int AskedCount() const { return Automatic() ? filamentCount : palette.Count(); }
};

// Reads the value of --filaments: a count from 2 to 16 or a palette
// "#RRGGBB,...". On a problem, `options` is left as it was.
std::optional<PaletteProblem> ParseFilaments(std::string_view text, PaintOptions& options);

// Reads the value of --paint-from: "own" or "photo". On a problem, `options`
// is left as it was.
std::optional<PaintSourceProblem> ParsePaintFrom(std::string_view text, PaintOptions& options);

// The reason in English, for the command line.
std::string EnglishReason(PaintSourceProblem problem);
