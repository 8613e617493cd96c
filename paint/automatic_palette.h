#pragma once

#include <span>

#include "mesh/mesh_types.h"
#include "paint/filament_palette.h"

// Chooses `count` filament colours for a photograph: k-means in CIELAB over
// its colours, each point once (gathered into small boxes of like colours,
// weighed by their points), from k-means++ starts drawn by a fixed seed
// and kept when they fit best, so the same photograph always gives the same
// palette. The colours are ordered by how many points lie nearest to each,
// most first. When the photograph has no more distinct colours than `count`,
// those colours are the palette (possibly fewer than asked: the caller says
// so). `count` is clamped to kFewestFilaments..kMostFilaments; an empty
// photograph gives an empty palette.
FilamentPalette ChooseFilaments(std::span<const Rgb8> photo, int count);

// How many filaments ChooseFilaments gives at most for `count`: fewer when
// the photograph has fewer distinct colours.
int AvailableFilaments(std::span<const Rgb8> photo, int count);
