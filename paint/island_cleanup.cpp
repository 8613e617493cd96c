#include "paint/island_cleanup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "paint/front_area.h"
#include "platform/memory_tuning.h"

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;
// Each pass merges the smallest islands into their neighbours; islands that
// only joined other small ones are looked at again. Few passes are needed.
constexpr int kMostPasses = 8;
constexpr std::size_t kFilamentSlots = 256;

// count copies of value in memory advised to take huge pages: a fine
// surface's tables run to tens of megabytes, first touched here.
template <typename T>
std::vector<T> LargeVector(std::size_t count, const T& value) {
    std::vector<T> values;
    values.reserve(count);
    PreferHugePages(values.data(), count * sizeof(T));
    values.assign(count, value);
    return values;
}

// The triangle across each edge (a-b, b-c, c-a), or kNone at the border.
using Neighbours = std::array<std::uint32_t, 3>;

std::vector<Neighbours> NeighboursOf(std::span<const Triangle> triangles, std::size_t vertexCount) {
    // Every edge filed under its lower vertex: (other vertex, triangle, edge).
    struct Edge {
        std::uint32_t other, triangle, slot;
    };
    std::vector<std::uint32_t> start = LargeVector<std::uint32_t>(vertexCount + 1, 0);
    auto corners = [](const Triangle& t) { return std::array<std::uint32_t, 3>{t.a, t.b, t.c}; };
    for (const Triangle& t : triangles) {
        const auto v = corners(t);
        for (int e = 0; e < 3; ++e) ++start[std::min(v[e], v[(e + 1) % 3]) + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<Edge> edges = LargeVector(start.back(), Edge{});
    std::vector<std::uint32_t> filled(start.begin(), start.end() - 1);
    for (std::uint32_t i = 0; i < triangles.size(); ++i) {
        const auto v = corners(triangles[i]);
        for (std::uint32_t e = 0; e < 3; ++e) {
            const std::uint32_t p = v[e], q = v[(e + 1) % 3];
            edges[filled[std::min(p, q)]++] = Edge{std::max(p, q), i, e};
        }
    }
    std::vector<Neighbours> neighbours =
        LargeVector(triangles.size(), Neighbours{kNone, kNone, kNone});
    for (std::size_t v = 0; v < vertexCount; ++v) {
        for (std::uint32_t i = start[v]; i < start[v + 1]; ++i) {
            for (std::uint32_t j = i + 1; j < start[v + 1]; ++j) {
                if (edges[i].other != edges[j].other) continue;
                neighbours[edges[i].triangle][edges[i].slot] = edges[j].triangle;
                neighbours[edges[j].triangle][edges[j].slot] = edges[i].triangle;
            }
        }
    }
    return neighbours;
}

// The islands as they stand: each a run of `members`, from `start[i]` to
// `start[i + 1]`; `of[t]` is triangle t's island.
struct Islands {
    std::vector<std::uint32_t> members;
    std::vector<std::uint32_t> start;
    std::vector<double> area;
    std::vector<std::uint32_t> of;
};

Islands IslandsOf(const std::vector<Neighbours>& neighbours, const std::vector<double>& areas,
                  const std::vector<std::uint8_t>& filaments) {
    Islands islands;
    islands.of = LargeVector(neighbours.size(), kNone);  // kNone: not reached yet
    islands.members.reserve(neighbours.size());
    PreferHugePages(islands.members.data(), neighbours.size() * sizeof(std::uint32_t));
    for (std::uint32_t first = 0; first < neighbours.size(); ++first) {
        if (islands.of[first] != kNone) continue;
        const auto island = static_cast<std::uint32_t>(islands.start.size());
        islands.start.push_back(static_cast<std::uint32_t>(islands.members.size()));
        double area = 0.0;
        islands.of[first] = island;
        islands.members.push_back(first);
        // The members so far double as the queue of the flood.
        for (std::size_t at = islands.start.back(); at < islands.members.size(); ++at) {
            const std::uint32_t t = islands.members[at];
            area += areas[t];
            for (const std::uint32_t n : neighbours[t]) {
                if (n == kNone || islands.of[n] != kNone || filaments[n] != filaments[t]) continue;
                islands.of[n] = island;
                islands.members.push_back(n);
            }
        }
        islands.area.push_back(area);
    }
    islands.start.push_back(static_cast<std::uint32_t>(islands.members.size()));
    return islands;
}

// The triangles of the islands that hold a feature's filaments of its own
// (those other than the one most of its surroundings have), the largest
// island of each within the feature. A feature is a run of triangles of one
// feature region joined by shared edges.
std::vector<std::uint8_t> KeptTriangles(const std::vector<Neighbours>& neighbours,
                                        const std::vector<double>& areas,
                                        std::span<const PaintRegion> regions,
                                        const std::vector<std::uint8_t>& filaments,
                                        const Islands& islands) {
    std::vector<std::uint8_t> kept(neighbours.size(), 0);
    std::vector<std::uint8_t> seen(neighbours.size(), 0);
    std::vector<std::uint32_t> feature;
    std::array<double, kFilamentSlots> around{};
    for (std::uint32_t first = 0; first < neighbours.size(); ++first) {
        if (seen[first] || !IsFeature(regions[first])) continue;
        feature.assign(1, first);
        seen[first] = 1;
        around.fill(0.0);
        for (std::size_t at = 0; at < feature.size(); ++at) {
            for (const std::uint32_t n : neighbours[feature[at]]) {
                if (n == kNone) continue;
                if (regions[n] != regions[first]) {
                    around[filaments[n]] += areas[n];
                } else if (!seen[n]) {
                    seen[n] = 1;
                    feature.push_back(n);
                }
            }
        }
        const auto surrounding = std::max_element(around.begin(), around.end());
        const bool surrounded = *surrounding > 0.0;
        // Each island's area within the feature, islands in order.
        std::vector<std::pair<std::uint32_t, double>> shares;
        for (const std::uint32_t t : feature) shares.emplace_back(islands.of[t], areas[t]);
        std::sort(shares.begin(), shares.end());
        std::array<std::pair<double, std::uint32_t>, kFilamentSlots> largest{};
        largest.fill({0.0, kNone});
        for (std::size_t i = 0; i < shares.size();) {
            const std::uint32_t island = shares[i].first;
            double area = 0.0;
            for (; i < shares.size() && shares[i].first == island; ++i) area += shares[i].second;
            const std::uint8_t filament = filaments[islands.members[islands.start[island]]];
            if (largest[filament].second == kNone || area > largest[filament].first)
                largest[filament] = {area, island};
        }
        for (std::size_t f = 0; f < kFilamentSlots; ++f) {
            const std::uint32_t island = largest[f].second;
            if (island == kNone ||
                (surrounded && f == static_cast<std::size_t>(surrounding - around.begin())))
                continue;
            for (std::uint32_t m = islands.start[island]; m < islands.start[island + 1]; ++m)
                kept[islands.members[m]] = 1;
        }
    }
    return kept;
}

// Gives the small islands their neighbours' filament, but for those holding a
// kept triangle; true when another pass may change more: when an island was
// given the filament of a neighbour whose island was small too, so that the
// two together may still be small. (Joined to a large island, it is large.)
bool MergePass(const std::vector<Neighbours>& neighbours, const Islands& islands,
               const std::vector<std::uint8_t>& kept, double minArea,
               std::vector<std::uint8_t>& filaments) {
    std::vector<std::uint32_t> small;
    for (std::uint32_t i = 0; i < islands.area.size(); ++i) {
        if (!(islands.area[i] < minArea)) continue;
        const auto begin = islands.members.begin() + islands.start[i];
        const auto end = islands.members.begin() + islands.start[i + 1];
        if (!kept.empty() && std::any_of(begin, end, [&](std::uint32_t t) { return kept[t]; }))
            continue;
        small.push_back(i);
    }
    std::stable_sort(small.begin(), small.end(), [&](std::uint32_t p, std::uint32_t q) {
        return islands.area[p] < islands.area[q];
    });
    if (small.empty()) return false;
    bool joinedSmall = false;
    // Only the filaments in use are counted: a palette has at most 16.
    const std::size_t slots =
        static_cast<std::size_t>(*std::max_element(filaments.begin(), filaments.end()) + 1);
    std::array<std::uint32_t, kFilamentSlots> shared{};
    for (const std::uint32_t island : small) {
        const auto begin = islands.members.begin() + islands.start[island];
        const auto end = islands.members.begin() + islands.start[island + 1];
        const std::uint8_t own = filaments[*begin];
        std::fill_n(shared.begin(), slots, 0u);
        // Read as they are now: an island merged just before counts as its new filament.
        for (auto t = begin; t != end; ++t)
            for (const std::uint32_t n : neighbours[*t])
                if (n != kNone && filaments[n] != own) ++shared[filaments[n]];
        const auto most =
            std::max_element(shared.begin(), shared.begin() + static_cast<long>(slots));
        if (*most == 0) continue;
        const auto around = static_cast<std::uint8_t>(most - shared.begin());
        for (auto t = begin; t != end; ++t)
            for (const std::uint32_t n : neighbours[*t])
                if (n != kNone && filaments[n] == around && islands.area[islands.of[n]] < minArea)
                    joinedSmall = true;
        for (auto t = begin; t != end; ++t) filaments[*t] = around;
    }
    return joinedSmall;
}

}  // namespace

void MergeSmallIslands(std::span<const Vec3> positions, std::span<const Triangle> triangles,
                       double minArea, std::vector<std::uint8_t>& filaments,
                       std::span<const PaintRegion> regions) {
    if (!(minArea > 0.0) || triangles.empty()) return;
    std::uint32_t vertexCount = 0;
    for (const Triangle& t : triangles)
        vertexCount = std::max({vertexCount, t.a + 1, t.b + 1, t.c + 1});
    const std::vector<Neighbours> neighbours = NeighboursOf(triangles, vertexCount);
    std::vector<double> areas = LargeVector(triangles.size(), 0.0);
    for (std::size_t i = 0; i < triangles.size(); ++i)
        areas[i] = FrontArea(positions, triangles[i]);
    std::vector<std::uint8_t> kept;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        const Islands islands = IslandsOf(neighbours, areas, filaments);
        // The features as painted before any merge; a kept island's filament
        // never changes, so it stays.
        if (pass == 0 && regions.size() == triangles.size())
            kept = KeptTriangles(neighbours, areas, regions, filaments, islands);
        if (!MergePass(neighbours, islands, kept, minArea, filaments)) break;
    }
}
