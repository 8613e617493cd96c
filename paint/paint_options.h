#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "paint/filament_palette.h"

// How a relief is painted with filaments.
struct PaintOptions {
    // The user's own filaments; when empty, `filamentCount` colours are
    // chosen from the photograph (ChooseFilaments).
    FilamentPalette palette;
    int filamentCount = kDefaultFilamentCount;
    // The filament of the side walls, the back and the plate (1-based).
    int baseFilament = 1;
    // Islands of one filament with a smaller area seen from the front take
    // the filament around them; 0 keeps every triangle's nearest filament.
    double minIslandMm2 = 1.0;

    bool Automatic() const { return palette.colours.empty(); }
    // The number of filaments asked for: the palette's or the count.
    int AskedCount() const { return Automatic() ? filamentCount : palette.Count(); }
};

// Reads the value of --filaments: a count from 2 to 16 or a palette
// "#RRGGBB,...". On a problem, `options` is left as it was.
std::optional<PaletteProblem> ParseFilaments(std::string_view text, PaintOptions& options);
