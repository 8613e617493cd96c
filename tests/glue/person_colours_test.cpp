// The person's own colours and regions read from the sample face, and the
// painting they give an export.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "cli/relief_input.h"
#include "export/relief_solid.h"
#include "export/solid_painting.h"
#include "glue/person_colours.h"
#include "mesh/photo_colours.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kSample[] = VORNEL_SOURCE_DIR "/samples/face-130x150.bmp";

struct SampleFace {
    SampleFace() {
        EXPECT_EQ(input.Open(kSample), std::nullopt);
        relief = input.Window().Relief();
    }
    ReliefInput input;
    ReliefView relief;
};

// The mean row, counted from the bottom, of the points in the region.
double MeanRowOf(const PersonColours& own, PaintRegion region, int width) {
    double sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < own.regions.size(); ++i)
        if (own.regions[i] == region) sum += static_cast<double>(i / width), ++count;
    EXPECT_GT(count, 0) << static_cast<int>(region);
    return count > 0 ? sum / count : 0;
}

TEST(PersonColours, TheSampleFacesSkinTakesOneFilamentAndPhotoPaintsAsBefore) {
    SampleFace face;
    const PersonColoursReading reading = ReadPersonColours(face.relief);
    ASSERT_TRUE(reading.own) << reading.englishReason;
    const PersonColours& own = *reading.own;
    ASSERT_EQ(own.colours.size(), face.relief.points.size());
    ASSERT_EQ(own.regions.size(), face.relief.points.size());
    // In the model's order the bottom row comes first: the eyes lie above
    // the lips.
    EXPECT_GT(MeanRowOf(own, PaintRegion::Eyes, face.relief.width),
              MeanRowOf(own, PaintRegion::Lips, face.relief.width));

    ProgressMeter meter;
    const ExportSize size;
    const ReliefSolid solid =
        BuildFineSolid(face.relief, PhotoColours(face.relief), size, 1, meter);
    PaintOptions options;
    options.filamentCount = 4;
    options.minIslandMm2 = 0;
    const OwnColours given{own.colours, own.regions};
    const SolidPainting painting = PaintSolid(solid, size, options, given);
    // The share of the skin's triangles (all three points skin) in its most
    // common filament.
    const auto skinShare = [&](const SolidPainting& painted) {
        std::array<int, 256> skinIn{};
        int skin = 0;
        for (std::size_t t = 0; t < solid.surfaceTriangles; ++t) {
            const Triangle& triangle = solid.triangles[t];
            const std::array<std::uint32_t, 3> corners{triangle.a, triangle.b, triangle.c};
            if (!std::all_of(corners.begin(), corners.end(), [&](std::uint32_t v) {
                    return own.regions[solid.pixels[v]] == PaintRegion::Skin;
                }))
                continue;
            ++skin;
            ++skinIn[painted.filaments[t]];
        }
        EXPECT_GT(skin, 0);
        return skin > 0 ? double(*std::max_element(skinIn.begin(), skinIn.end())) / skin : 0.0;
    };
    const double ownShare = skinShare(painting);
    // The brows and eyes stand apart from the skin's filament (the one most
    // of the skin took).
    std::array<int, 256> skinIn{};
    for (std::size_t t = 0; t < solid.surfaceTriangles; ++t)
        if (own.regions[solid.pixels[solid.triangles[t].a]] == PaintRegion::Skin)
            ++skinIn[painting.filaments[t]];
    const auto skinFilament =
        static_cast<std::uint8_t>(std::max_element(skinIn.begin(), skinIn.end()) - skinIn.begin());
    int features = 0, apart = 0;
    for (std::size_t t = 0; t < solid.surfaceTriangles; ++t)
        if (IsDarkFeature(own.regions[solid.pixels[solid.triangles[t].a]])) {
            ++features;
            apart += painting.filaments[t] != skinFilament;
        }
    ASSERT_GT(features, 0);
    EXPECT_GT(double(apart) / features, 0.7);
    // The photograph's light splits the skin into lit and shaded filaments;
    // its own colours keep it together.
    PaintOptions photoOptions = options;
    photoOptions.paintFrom = PaintSource::Photo;
    const double photoShare = skinShare(PaintSolid(solid, size, photoOptions));
    std::printf("skin in one filament: own colours %.3f, photograph %.3f\n", ownShare, photoShare);
    EXPECT_GT(ownShare, photoShare);

    // From the photograph, the own colours are not looked at.
    options.paintFrom = PaintSource::Photo;
    const SolidPainting fromPhoto = PaintSolid(solid, size, options, given);
    const SolidPainting asBefore = PaintSolid(solid, size, options);
    EXPECT_EQ(fromPhoto.filaments, asBefore.filaments);
    EXPECT_EQ(fromPhoto.palette.colours, asBefore.palette.colours);
}

TEST(PersonColours, AFacelessPictureHasNoneAndSaysWhy) {
    SampleFace face;
    ReliefView blank = face.relief;
    const std::vector<std::uint8_t> grey(3 * blank.points.size(), 128);
    blank.photo = std::span<const std::uint8_t[3]>(
        reinterpret_cast<const std::uint8_t(*)[3]>(grey.data()), blank.points.size());
    const PersonColoursReading reading = ReadPersonColours(blank);
    EXPECT_FALSE(reading.own);
    EXPECT_FALSE(reading.englishReason.empty());
    EXPECT_FALSE(reading.japaneseReason.empty());
}

}  // namespace
