/*
 * Reduces a list of colours to a few weighted clusters and turns clusters into a palette.
 * Duplicates are first counted and the distinct colours gathered into boxes; several seeded starts
 * are then refined over them, and the one with the lowest weighted squared distance is kept.
 * Weights stay point counts through every stage, so they can order the palette at the end. The
 * random generator is shared by the starts and created anew for each call, which makes the result
 * repeatable.
 */
#include "paint/colour_clustering.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Several starts, the best kept: one unlucky start cannot spoil the palette.
constexpr int kStarts = 4;
// A limit for assignments that keep changing; Refined measures whatever centres it has reached by
// then.
constexpr int kMostRounds = 60;
// The clustering runs on the colours gathered into boxes of 8 x 8 x 8 sRGB
// values, each box at the mean of its points in CIELAB and weighed by their
// number: a photograph's thousands of distinct colours become a few hundred
// entries while a box spans at most a few ΔE.
constexpr int kBoxShift = 3;
constexpr int kBoxSide = 256 >> kBoxShift;
constexpr std::uint32_t kSeed = 20240215;

std::uint32_t Packed(Rgb8 c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; }

std::vector<WeightedColour> Boxed(const std::vector<WeightedColour>& colours) {
    std::vector<int> boxOf(static_cast<std::size_t>(kBoxSide * kBoxSide * kBoxSide), -1);
    std::vector<WeightedColour> boxes;
    std::vector<double> sums;
    for (const WeightedColour& c : colours) {
        // The top five bits of each channel form one index below 32 * 32 * 32: the colour 200, 17,
        // 9 falls in cells 25, 2, 1, giving (25 * 32 + 2) * 32 + 1 = 25665.
        const std::size_t key =
            (static_cast<std::size_t>(c.rgb.r >> kBoxShift) * kBoxSide + (c.rgb.g >> kBoxShift)) *
                kBoxSide +
            (c.rgb.b >> kBoxShift);
        if (boxOf[key] < 0) {
            boxOf[key] = static_cast<int>(boxes.size());
            // The box keeps the rgb of its first colour only to fill the field; the clustering
            // reads lab and weight.
            boxes.push_back(WeightedColour{c.rgb, Lab{}, 0.0});
            sums.insert(sums.end(), {0.0, 0.0, 0.0});
        }
        const auto box = static_cast<std::size_t>(boxOf[key]);
        boxes[box].weight += c.weight;
        sums[3 * box] += c.weight * c.lab.l;
        sums[3 * box + 1] += c.weight * c.lab.a;
        sums[3 * box + 2] += c.weight * c.lab.b;
    }
    for (std::size_t box = 0; box < boxes.size(); ++box) {
        const double w = boxes[box].weight;
        boxes[box].lab =
            Lab{static_cast<float>(sums[3 * box] / w), static_cast<float>(sums[3 * box + 1] / w),
                static_cast<float>(sums[3 * box + 2] / w)};
    }
    return boxes;
}

// A uniform number in [0, 1) from the generator's own bits: the standard
// distributions may differ between libraries, this does not.
double Uniform(std::mt19937& random) {
    // The generator's maximum is 2^32 - 1, so dividing by 2^32 keeps the largest draw below 1.
    return static_cast<double>(random()) / (static_cast<double>(std::mt19937::max()) + 1.0);
}

// k-means++: each next centre drawn with a chance proportional to its
// squared distance from the centres chosen so far.
std::vector<Lab> StartingCentres(const std::vector<WeightedColour>& colours, std::size_t count,
                                 std::mt19937& random) {
    const double total =
        std::accumulate(colours.begin(), colours.end(), 0.0,
                        [](double s, const WeightedColour& c) { return s + c.weight; });
    std::vector<Lab> centres;
    // Walks the weights until the draw is used up. With weights 3, 1, 4 and a draw of 0.4, pick is
    // 3.2, then 0.2, then -0.8, which selects index 1. The last colour is the fallback if rounding
    // leaves something over.
    double pick = Uniform(random) * total;
    std::size_t first = 0;
    while (first + 1 < colours.size() && (pick -= colours[first].weight) >= 0) ++first;
    centres.push_back(colours[first].lab);
    std::vector<double> distance(colours.size(), std::numeric_limits<double>::infinity());
    while (centres.size() < count) {
        double sum = 0.0;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            // Distances carry over between rounds, so only the newest centre has to be compared.
            distance[i] =
                std::min<double>(distance[i], DeltaE76Squared(colours[i].lab, centres.back()));
            sum += colours[i].weight * distance[i];
        }
        // Every colour already coincides with a centre, so another would be a duplicate; the
        // result may hold fewer than count centres.
        if (sum <= 0.0) break;
        pick = Uniform(random) * sum;
        std::size_t next = 0;
        // A colour already chosen has distance zero and takes nothing from pick, so the walk
        // passes over it.
        while (next + 1 < colours.size() && (pick -= colours[next].weight * distance[next]) >= 0)
            ++next;
        centres.push_back(colours[next].lab);
    }
    return centres;
}

struct Clustering {
    std::vector<Lab> centres;
    std::vector<double> weights;  // points nearest to each centre
    // Infinite until measured, so the first refined start replaces the empty one in
    // ClusterColours.
    double cost = std::numeric_limits<double>::infinity();
};

// Lloyd's rounds until no colour changes its centre.
Clustering Refined(const std::vector<WeightedColour>& colours, std::vector<Lab> centres) {
    // No centre has the index centres.size(), so the first round counts every colour as moved and
    // the centres are computed at least once.
    std::vector<std::size_t> owner(colours.size(), centres.size());
    Clustering result;
    for (int round = 0; round < kMostRounds; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const std::size_t k = NearestColour(colours[i].lab, centres);
            moved = moved || k != owner[i];
            owner[i] = k;
        }
        // With the same owners the means would come out the same, so the centres are final.
        if (!moved) break;
        std::vector<double> sums(3 * centres.size(), 0.0), weights(centres.size(), 0.0);
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const double w = colours[i].weight;
            sums[3 * owner[i]] += w * colours[i].lab.l;
            sums[3 * owner[i] + 1] += w * colours[i].lab.a;
            sums[3 * owner[i] + 2] += w * colours[i].lab.b;
            weights[owner[i]] += w;
        }
        // A centre left without colours keeps its place.
        for (std::size_t k = 0; k < centres.size(); ++k)
            if (weights[k] > 0.0)
                centres[k] = Lab{static_cast<float>(sums[3 * k] / weights[k]),
                                 static_cast<float>(sums[3 * k + 1] / weights[k]),
                                 static_cast<float>(sums[3 * k + 2] / weights[k])};
    }
    // Weights and cost are measured afresh against the final centres: when the round limit ends
    // the loop, the owners date from before the last move.
    result.weights.assign(centres.size(), 0.0);
    result.cost = 0.0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::size_t k = NearestColour(colours[i].lab, centres);
        result.weights[k] += colours[i].weight;
        result.cost += colours[i].weight * DeltaE76Squared(colours[i].lab, centres[k]);
    }
    result.centres = std::move(centres);
    return result;
}

}  // namespace

std::vector<WeightedColour> DistinctColours(std::span<const Rgb8> colours) {
    std::vector<std::uint32_t> packed(colours.size());
    std::transform(colours.begin(), colours.end(), packed.begin(), Packed);
    // Sorting puts equal colours side by side, so each run from i to j is one colour and j - i its
    // number of points.
    std::sort(packed.begin(), packed.end());
    std::vector<WeightedColour> distinct;
    for (std::size_t i = 0; i < packed.size();) {
        std::size_t j = i;
        while (j < packed.size() && packed[j] == packed[i]) ++j;
        const Rgb8 rgb{static_cast<std::uint8_t>(packed[i] >> 16),
                       static_cast<std::uint8_t>(packed[i] >> 8 & 0xFF),
                       static_cast<std::uint8_t>(packed[i] & 0xFF)};
        distinct.push_back(WeightedColour{rgb, LabOf(rgb), static_cast<double>(j - i)});
        i = j;
    }
    return distinct;
}

std::vector<WeightedColour> ClusterColours(std::span<const Rgb8> colours, std::size_t count) {
    const std::size_t wanted = std::max<std::size_t>(count, 1);
    std::vector<WeightedColour> distinct = DistinctColours(colours);
    // This also returns for empty input, so the code below has at least two colours and
    // StartingCentres can read the first.
    if (distinct.size() <= wanted) return distinct;

    // Boxes only where there are more of them than clusters.
    std::vector<WeightedColour> boxes = Boxed(distinct);
    // Boxing can merge too much: 20 distinct colours in 3 boxes could not fill 8 clusters, so the
    // colours themselves are clustered instead.
    if (boxes.size() <= wanted) boxes = std::move(distinct);
    std::mt19937 random(kSeed);
    Clustering best;
    for (int start = 0; start < kStarts; ++start) {
        Clustering candidate = Refined(boxes, StartingCentres(boxes, wanted, random));
        if (candidate.cost < best.cost) best = std::move(candidate);
    }
    // Centres rounded to 8-bit colours; two that round alike are one cluster.
    std::vector<WeightedColour> clusters;
    for (std::size_t k = 0; k < best.centres.size(); ++k) {
        const Rgb8 rgb = RgbOf(best.centres[k]);
        const auto same = std::find_if(clusters.begin(), clusters.end(),
                                       [&](const WeightedColour& c) { return c.rgb == rgb; });
        if (same != clusters.end()) {
            same->weight += best.weights[k];
            continue;
        }
        // The lab is taken from the rounded colour rather than the centre, so both fields describe
        // the same colour.
        clusters.push_back(WeightedColour{rgb, LabOf(rgb), best.weights[k]});
    }
    return clusters;
}

FilamentPalette PaletteByWeight(const std::vector<WeightedColour>& clusters) {
    std::vector<std::size_t> order(clusters.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted instead of clusters, which leaves the caller's list untouched.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t p, std::size_t q) {
        return clusters[p].weight > clusters[q].weight;
    });
    FilamentPalette palette;
    for (const std::size_t k : order) palette.colours.push_back(clusters[k].rgb);
    return palette;
}
