#include "paint/region_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "paint/automatic_palette.h"
#include "paint/cielab.h"
#include "paint/colour_clustering.h"
#include "paint/region_filament.h"

namespace {

// Two filaments closer than this (ΔE*ab) would look alike on a print.
constexpr float kNearDuplicate = 10.0f;
// A skin point this much darker (L*) than the skin is not skin but a frame,
// a mole or a shadow line: it counts with the dark features.
constexpr float kDarkOutlierDrop = 25.0f;
// A filament for another part may take at most this share of the skin's
// points from the skin's filament (the brightest highlights, say).
constexpr double kMostSkinTaken = 0.01;
// A region's main colour this near (ΔE*ab) a chosen filament is painted well
// enough by it while other regions have none of their own.
constexpr float kServed = 20.0f;
// The skin's filament keeps at least this share of the skin's points, so the
// skin prints in one colour.
constexpr double kLeastSkinShare = 0.97;
// The dark features' colour is moved away from the skin's in steps this
// long (ΔE*ab) until it stands apart; 100 steps cross the whole L* range.
constexpr float kSeparationStep = 1.0f;
constexpr int kMostSeparationSteps = 100;
// The large regions, whose main colours come before the small ones'.
constexpr std::array kLargeRegions = {PaintRegion::Hair, PaintRegion::Clothes,
                                      PaintRegion::Background, PaintRegion::Unknown};
constexpr std::array kSmallRegions = {PaintRegion::Lips, PaintRegion::FaceDetail};
// A region's main colour is the heaviest of at least this many clusters of
// its colours: one cluster alone would be their mean, a colour that a
// region of two (hair and the backdrop between it) does not have.
constexpr std::size_t kLeastRegionClusters = 3;

std::size_t IndexOf(PaintRegion region) {
    const auto index = static_cast<std::size_t>(region);
    return index < static_cast<std::size_t>(kPaintRegionCount) ? index : 0;  // Unknown
}

std::vector<Lab> LabsOf(const std::vector<Rgb8>& colours) {
    std::vector<Lab> labs(colours.size());
    std::transform(colours.begin(), colours.end(), labs.begin(), LabOf);
    return labs;
}

float DeltaE(const Lab& p, const Lab& q) { return std::sqrt(DeltaE76Squared(p, q)); }

// The palette as it grows: each filament's 8-bit colour and that colour in
// CIELAB (what the painting compares with). The skin's filament, when there
// is one, comes first.
struct Chosen {
    std::vector<Rgb8> rgb;
    std::vector<Lab> lab;
    void Add(Rgb8 colour) {
        rgb.push_back(colour);
        lab.push_back(LabOf(colour));
    }
};

// The skin: its distinct colours (dark outliers left out) and its filament's colour.
struct Skin {
    std::vector<WeightedColour> colours;
    double points = 0.0;
    Lab colour;

    // The share of the skin's points that take filament 0 (the skin's)
    // among `filaments`, as the painting gives them (region_filament.h).
    double ShareKept(const std::vector<Lab>& filaments) const {
        double kept = 0.0;
        for (const WeightedColour& c : colours)
            if (RegionFilament(c.lab, PaintRegion::Skin, filaments, SkinPaint{colour, 0}) == 0)
                kept += c.weight;
        return points > 0.0 ? kept / points : 1.0;
    }
};

// The skin's colour, with the skin's dark outliers moved to `dark`.
std::optional<Skin> SkinOf(const std::vector<Rgb8>& points, std::vector<Rgb8>& dark) {
    if (points.empty()) return std::nullopt;
    const std::vector<Lab> labs = LabsOf(points);
    const float darkBelow = MedianLab(labs).l - kDarkOutlierDrop;
    std::vector<Rgb8> kept;
    std::vector<Lab> keptLabs;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (labs[i].l < darkBelow) {
            dark.push_back(points[i]);
            continue;
        }
        kept.push_back(points[i]);
        keptLabs.push_back(labs[i]);
    }
    Skin skin;
    skin.colours = DistinctColours(kept);
    skin.points = static_cast<double>(kept.size());
    skin.colour = MedianLab(keptLabs);
    return skin;
}

// The dark features' colour: the median of their points darker than the
// skin by a near-duplicate's distance (without a skin, of their darker
// half), or of them all when none is.
Lab DarkFeatureColour(const std::vector<Rgb8>& points, const std::optional<Skin>& skin) {
    const std::vector<Lab> labs = LabsOf(points);
    float darkerThan = 0.0f;
    if (skin) {
        darkerThan = skin->colour.l - kNearDuplicate;
    } else {
        darkerThan = std::nextafter(MedianLab(labs).l, std::numeric_limits<float>::infinity());
    }
    std::vector<Lab> darker;
    std::copy_if(labs.begin(), labs.end(), std::back_inserter(darker),
                 [&](const Lab& c) { return c.l < darkerThan; });
    return MedianLab(darker.empty() ? labs : darker);
}

// The dark features' 8-bit colour, moved straight away from the skin's (or
// darker, when the two coincide) until it stands apart from it.
Rgb8 ApartFromSkin(Lab colour, const Skin& skin, const Chosen& chosen) {
    Rgb8 rgb = RgbOf(colour);
    for (int step = 0; step < kMostSeparationSteps; ++step) {
        const Lab lab = LabOf(rgb);
        std::vector<Lab> filaments = chosen.lab;
        filaments.push_back(lab);
        if (DeltaE(lab, skin.colour) >= kNearDuplicate &&
            skin.ShareKept(filaments) >= kLeastSkinShare)
            break;
        Lab away{colour.l - skin.colour.l, colour.a - skin.colour.a, colour.b - skin.colour.b};
        const float length = DeltaE(colour, skin.colour);
        if (length < kSeparationStep) away = Lab{-kSeparationStep, 0.0f, 0.0f};
        const float scale = length < kSeparationStep ? 1.0f : kSeparationStep / length;
        colour =
            Lab{colour.l + away.l * scale, colour.a + away.a * scale, colour.b + away.b * scale};
        rgb = RgbOf(colour);
    }
    return rgb;
}

// Adds a candidate colour unless it would look like one already chosen or
// take more than kMostSkinTaken of the skin; true when added.
bool Offer(const WeightedColour& candidate, const std::optional<Skin>& skin, Chosen& chosen) {
    for (const Lab& lab : chosen.lab)
        if (DeltaE(candidate.lab, lab) < kNearDuplicate) return false;
    if (skin) {
        std::vector<Lab> filaments = chosen.lab;
        filaments.push_back(candidate.lab);
        if (skin->ShareKept(chosen.lab) - skin->ShareKept(filaments) > kMostSkinTaken) return false;
    }
    chosen.Add(candidate.rgb);
    return true;
}

// Each region but the skin in its colours, heaviest first: at least as many
// clusters as filaments are `left`; none when none is.
std::array<std::vector<WeightedColour>, kPaintRegionCount> ClustersByRegion(
    const std::array<std::vector<Rgb8>, kPaintRegionCount>& byRegion, std::size_t left) {
    std::array<std::vector<WeightedColour>, kPaintRegionCount> clusters;
    if (left == 0) return clusters;
    for (std::size_t r = 0; r < clusters.size(); ++r) {
        if (r == IndexOf(PaintRegion::Skin)) continue;
        clusters[r] = ClusterColours(byRegion[r], std::max(left, kLeastRegionClusters));
        std::stable_sort(
            clusters[r].begin(), clusters[r].end(),
            [](const WeightedColour& p, const WeightedColour& q) { return p.weight > q.weight; });
    }
    return clusters;
}

// The chosen filaments, most points nearest to each first.
FilamentPalette OrderedByNearestPoints(std::span<const Rgb8> own, const Chosen& chosen) {
    std::vector<WeightedColour> filaments;
    for (std::size_t k = 0; k < chosen.rgb.size(); ++k)
        filaments.push_back(WeightedColour{chosen.rgb[k], chosen.lab[k], 0.0});
    for (const WeightedColour& c : DistinctColours(own))
        filaments[NearestColour(c.lab, chosen.lab)].weight += c.weight;
    return PaletteByWeight(filaments);
}

}  // namespace

FilamentPalette ChooseFilamentsByRegion(std::span<const Rgb8> own,
                                        std::span<const PaintRegion> regions, int count) {
    const bool labelled = regions.size() == own.size() &&
                          std::any_of(regions.begin(), regions.end(), [](PaintRegion r) {
                              return IndexOf(r) != IndexOf(PaintRegion::Unknown);
                          });
    if (!labelled) return ChooseFilaments(own, count);
    const auto wanted =
        static_cast<std::size_t>(std::clamp(count, kFewestFilaments, kMostFilaments));

    std::array<std::vector<Rgb8>, kPaintRegionCount> byRegion;
    for (std::size_t i = 0; i < own.size(); ++i) byRegion[IndexOf(regions[i])].push_back(own[i]);
    const auto in = [&](PaintRegion r) -> std::vector<Rgb8>& { return byRegion[IndexOf(r)]; };

    std::vector<Rgb8> dark;
    for (int r = 0; r < kPaintRegionCount; ++r)
        if (IsDarkFeature(static_cast<PaintRegion>(r)))
            dark.insert(dark.end(), byRegion[static_cast<std::size_t>(r)].begin(),
                        byRegion[static_cast<std::size_t>(r)].end());
    const std::optional<Skin> skin = SkinOf(in(PaintRegion::Skin), dark);

    Chosen chosen;
    if (skin) chosen.Add(RgbOf(skin->colour));
    if (wanted >= 3 && !dark.empty()) {
        const Lab colour = DarkFeatureColour(dark, skin);
        chosen.Add(skin ? ApartFromSkin(colour, *skin, chosen) : RgbOf(colour));
    }

    const std::array<std::vector<WeightedColour>, kPaintRegionCount> clusters =
        ClustersByRegion(byRegion, wanted - std::min(wanted, chosen.rgb.size()));
    const auto offerMain = [&](PaintRegion r) {
        const std::vector<WeightedColour>& mine = clusters[IndexOf(r)];
        if (chosen.rgb.size() < wanted && !mine.empty()) Offer(mine.front(), skin, chosen);
    };
    std::array large = kLargeRegions;
    std::stable_sort(large.begin(), large.end(),
                     [&](PaintRegion p, PaintRegion q) { return in(p).size() > in(q).size(); });
    // A region whose main colour a chosen filament already paints well (black
    // clothes by the brows' near-black, a bare neck in shadow by the skin's)
    // waits until the others, the lips and details too, have theirs.
    const auto served = [&](PaintRegion r) {
        const std::vector<WeightedColour>& mine = clusters[IndexOf(r)];
        return !mine.empty() &&
               std::any_of(chosen.lab.begin(), chosen.lab.end(),
                           [&](const Lab& c) { return DeltaE(mine.front().lab, c) < kServed; });
    };
    std::vector<PaintRegion> waiting;
    for (const PaintRegion r : large) {
        if (served(r))
            waiting.push_back(r);
        else
            offerMain(r);
    }
    for (const PaintRegion r : kSmallRegions) offerMain(r);
    for (const PaintRegion r : waiting) offerMain(r);
    std::vector<WeightedColour> rest;
    for (const std::vector<WeightedColour>& mine : clusters)
        rest.insert(rest.end(), mine.begin(), mine.end());
    std::stable_sort(
        rest.begin(), rest.end(),
        [](const WeightedColour& p, const WeightedColour& q) { return p.weight > q.weight; });
    for (const WeightedColour& candidate : rest)
        if (chosen.rgb.size() < wanted) Offer(candidate, skin, chosen);

    return OrderedByNearestPoints(own, chosen);
}
