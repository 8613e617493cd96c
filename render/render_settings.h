#pragma once

#include <cstdint>

#include "mesh/mesh_types.h"

// What the surface of the relief is painted with before it is lit.
enum class ColourMode : std::int8_t {
    Photo,  // the photograph's own colours
    Clay,   // one light colour: shows the shape best
    Depth,  // a colour map from the lowest to the highest point
    // The filaments a painted 3MF prints it with: the mesh's own colours, as
    // glue paints it (one colour per triangle).
    Filaments,
    // The person's own colours, the photograph's light taken out: one per
    // point, as glue gives them (the photograph's where it has none).
    Own,
};
inline constexpr int kColourModeCount = static_cast<int>(ColourMode::Own) + 1;


// The one colour of ColourMode::Clay.
inline constexpr Rgb8 kClayColour{214, 206, 192};

// One picture of the relief: how it is turned, how large and in what colours.
struct RenderSettings {
    double turnH = 0.0;  // degrees, as the main window's horizontal turn
    double turnV = 0.0;  // degrees, as the main window's tilt
    double zoom = 1.0;   // 1: the whole relief fits the picture at every turn
    ColourMode colours = ColourMode::Photo;
    int width = 600;
    int height = 600;
};
