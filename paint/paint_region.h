#pragma once

#include <cstdint>

// What a point of the relief shows, as the face's finding labels it: one
// label per point in the model's order (point (column c, row r counted from
// the bottom) is labels[r * columns + c]). The palette gives the skin and
// the dark features filaments of their own, and the island clean-up never
// takes a feature away whole.
enum class PaintRegion : std::uint8_t {
    Unknown,     // not labelled: no face was found, or nothing told what it is
    Skin,        // the face's skin, less the brows, eyes, lips and nostrils
    Brows,       // an eyebrow
    Eyes,        // an eye, and a glasses frame where it is told apart
    Lips,        // the lips
    FaceDetail,  // the nostrils and other small details of the face
    Hair,        // hair and headwear: inside the outline, above and beside the face
    Clothes,     // clothes and the neck: inside the outline, below the chin
    Background,  // outside the person's outline
};
inline constexpr int kPaintRegionCount = static_cast<int>(PaintRegion::Background) + 1;

// The small parts of a face that carry its likeness and must not vanish.
constexpr bool IsFeature(PaintRegion region) {
    return region == PaintRegion::Brows || region == PaintRegion::Eyes ||
           region == PaintRegion::Lips;
}

// The features that are darker than the skin on every face: they keep a
// filament apart from the skin's when there are three or more.
constexpr bool IsDarkFeature(PaintRegion region) {
    return region == PaintRegion::Brows || region == PaintRegion::Eyes;
}
