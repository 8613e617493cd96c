// The person's regions from the landmarks, the face mesh's cover, the
// outline and the light's dark pixels, on the rendered face of known shape.
#include "face/person_regions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "tests/face/known_face.h"

namespace {

struct Probe {
    const char* what;
    BitmapPoint at;
    PaintRegion expected;
};

PaintRegion At(const std::vector<PaintRegion>& regions, BitmapPoint p) {
    const int column = static_cast<int>(std::lround(p.x)), row = static_cast<int>(std::lround(p.y));
    return regions[static_cast<std::size_t>(row) * kKnownWidth + column];
}

BitmapPoint Mid(BitmapPoint a, BitmapPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

BitmapPoint Shifted(BitmapPoint p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

RegionInputs KnownFaceInputs() {
    RegionInputs in;
    in.width = kKnownWidth;
    in.height = kKnownHeight;
    in.landmarks = KnownFaceLandmarks();
    in.face = KnownFaceInner();
    return in;
}

// The eye distance of the known face's landmarks: the centres of 36-41 and
// 42-47 lie at (46.30, 65.45) and (82.70, 65.55), 36.4 pixels apart.
constexpr double kEyes = 36.4;

TEST(PersonRegions, EachPartOfTheKnownFaceLandsInItsRegion) {
    RegionInputs in = KnownFaceInputs();
    ASSERT_EQ(in.face.size(), static_cast<std::size_t>(kKnownWidth * kKnownHeight));
    // The bust stands where its mesh is drawn; the backdrop is plain grey.
    const std::vector<double> depth = KnownFaceDepth();
    ASSERT_EQ(depth.size(), in.face.size());
    for (const double d : depth) in.person.push_back(!std::isnan(d));
    const Landmarks& lm = in.landmarks;
    const std::vector<PaintRegion> regions = PersonRegions(in);

    const Probe probes[] = {
        {"right iris", Mid(Mid(lm[37], lm[38]), Mid(lm[40], lm[41])), PaintRegion::Eyes},
        {"left iris", Mid(Mid(lm[43], lm[44]), Mid(lm[46], lm[47])), PaintRegion::Eyes},
        {"right brow", lm[19], PaintRegion::Brows},
        {"left brow", lm[24], PaintRegion::Brows},
        {"a brow's lower edge", Shifted(lm[20], 0, 2), PaintRegion::Brows},
        {"upper lip", Mid(lm[51], lm[62]), PaintRegion::Lips},
        {"lower lip", Mid(lm[57], lm[66]), PaintRegion::Lips},
        {"nose base", lm[33], PaintRegion::FaceDetail},
        {"right cheek", Mid(lm[2], lm[31]), PaintRegion::Skin},
        {"left cheek", Mid(lm[14], lm[35]), PaintRegion::Skin},
        {"nose bridge", lm[28], PaintRegion::Skin},
        {"chin", Shifted(lm[8], 0, -0.15 * kEyes), PaintRegion::Skin},
        {"between brow and eye", Mid(lm[19], lm[37]), PaintRegion::Skin},
        {"top of the head", Shifted(Mid(lm[19], lm[24]), 0, -kEyes), PaintRegion::Hair},
        {"beside the face (ear)", Shifted(lm[1], -0.15 * kEyes, 0), PaintRegion::Hair},
        {"neck", Shifted(lm[8], 0, 0.4 * kEyes), PaintRegion::Clothes},
        // Below the jaw line (114.2 there) and above the chin (120.4).
        {"under the jaw", Shifted(lm[5], 0, 0.15 * kEyes), PaintRegion::Clothes},
        {"backdrop beside the head", Shifted(lm[16], 0.6 * kEyes, 0), PaintRegion::Background},
        {"backdrop's corner", {2, 2}, PaintRegion::Background},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(At(regions, probe.at), probe.expected) << probe.what;
}

// A glasses frame drawn as a dark ring around each eye, a large dark patch on
// the chin, a speck on the cheek and a dark band under the left eye alone, as
// wide as a rim (the side of a face turned from a light): only the frame is
// an eye.
TEST(PersonRegions, DarkFramesInTheEyesBandAreEyesWithoutAnOutlineTheRestUnknown) {
    RegionInputs in = KnownFaceInputs();
    const Landmarks& lm = in.landmarks;
    in.dark.assign(in.face.size(), 0);
    const auto darken = [&](int column, int row) {
        in.dark[static_cast<std::size_t>(row) * kKnownWidth + column] = 1;
    };
    // The rings: columns 36..58, rows 58..72 around 36-41 (x 39.6..54.1,
    // y 62.2..68.0), below the brows (y about 50) and above the nose base,
    // and their mirror image across x = 64.5, half-way between the eyes'
    // centres: columns 71..93.
    constexpr int kLeft = 36, kRight = 58, kTop = 58, kBottom = 72;
    for (const int mirrored : {0, 1}) {
        const auto at = [&](int column) { return mirrored ? 129 - column : column; };
        for (int column = kLeft; column <= kRight; ++column)
            darken(at(column), kTop), darken(at(column), kBottom);
        for (int row = kTop; row <= kBottom; ++row) darken(at(kLeft), row), darken(at(kRight), row);
    }
    const BitmapPoint chin = Shifted(lm[8], 0, -0.2 * kEyes);
    for (int dy = -2; dy <= 1; ++dy)
        for (int dx = -2; dx <= 1; ++dx)
            darken(static_cast<int>(chin.x) + dx, static_cast<int>(chin.y) + dy);
    darken(40, 82), darken(41, 82);
    // The band: 22 x 3 pixels, wider than half the eye distance (18.2), well
    // clear of the ring above it, with nothing dark at its mirror image.
    for (int row = 76; row <= 78; ++row)
        for (int column = 72; column <= 93; ++column) darken(column, row);
    const std::vector<PaintRegion> regions = PersonRegions(in);

    for (const int column : {47, 129 - 47}) {
        EXPECT_EQ(At(regions, {static_cast<double>(column), kTop}), PaintRegion::Eyes);
        EXPECT_EQ(At(regions, {static_cast<double>(column), kBottom}), PaintRegion::Eyes);
    }
    EXPECT_EQ(At(regions, {kLeft, 65}), PaintRegion::Eyes);
    EXPECT_EQ(At(regions, chin), PaintRegion::Skin);
    EXPECT_EQ(At(regions, {40, 82}), PaintRegion::Skin);
    EXPECT_EQ(At(regions, {82, 77}), PaintRegion::Skin);
    // The rings' dark pixels alone, on one side, are no frame either.
    for (int row = 0; row < kKnownHeight; ++row)
        for (int column = 65; column < kKnownWidth; ++column)
            in.dark[static_cast<std::size_t>(row) * kKnownWidth + column] = 0;
    EXPECT_EQ(At(PersonRegions(in), {47, kTop}), PaintRegion::Skin);
    // The same rings without the dark pixels are skin.
    in.dark.clear();
    EXPECT_EQ(At(PersonRegions(in), {47, kTop}), PaintRegion::Skin);
    // No outline: nothing beyond the face is told.
    EXPECT_EQ(At(regions, Shifted(lm[8], 0, 0.4 * kEyes)), PaintRegion::Unknown);
    EXPECT_EQ(At(regions, {2, 2}), PaintRegion::Unknown);
}

// Below the left brow's line (85.7, 49.8)-(92.1, 51.3), 3.05 pixels from it
// at (86, 53): beyond the painting's band (0.07 of the eye distance, 2.55
// pixels), within the shape's (grown by 0.03 of it, 3.64 pixels), which keeps
// the brow ridge's shadow out of the shading.
TEST(PersonRegions, ThePaintingsBrowsAreTheBrowsAloneTheShapesTakeInTheirShadow) {
    RegionInputs in = KnownFaceInputs();
    EXPECT_EQ(At(PersonRegions(in, RegionUse::Shape), {86, 53}), PaintRegion::Brows);
    EXPECT_EQ(At(PersonRegions(in, RegionUse::Painting), {86, 53}), PaintRegion::Skin);
    EXPECT_EQ(At(PersonRegions(in, RegionUse::Painting), {86, 51}), PaintRegion::Brows);
}

// 0.8 pixels outside the jaw line beside point 2, off the mesh's cover: the
// painting's face reaches it (grown by 0.03 of the eye distance, 1.09
// pixels), the shape's stops at the line.
TEST(PersonRegions, ThePaintingsFaceReachesJustBeyondTheJawLine) {
    RegionInputs in = KnownFaceInputs();
    const std::vector<double> depth = KnownFaceDepth();
    for (const double d : depth) in.person.push_back(!std::isnan(d));
    const BitmapPoint beyond = Shifted(in.landmarks[2], -0.8, 0);
    ASSERT_EQ(in.face[static_cast<std::size_t>(std::lround(beyond.y)) * kKnownWidth +
                      static_cast<std::size_t>(std::lround(beyond.x))],
              0);
    EXPECT_EQ(At(PersonRegions(in, RegionUse::Painting), beyond), PaintRegion::Skin);
    EXPECT_NE(At(PersonRegions(in, RegionUse::Shape), beyond), PaintRegion::Skin);
}

TEST(PersonRegions, RejectsMasksOfAnotherSize) {
    RegionInputs in = KnownFaceInputs();
    in.person.assign(10, 1);
    EXPECT_THROW(PersonRegions(in), std::invalid_argument);
    in = KnownFaceInputs();
    in.face.pop_back();
    EXPECT_THROW(PersonRegions(in), std::invalid_argument);
}

}  // namespace
