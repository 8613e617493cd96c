#include "paint/island_cleanup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "paint/front_area.h"

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;
// Each pass merges the smallest islands into their neighbours; islands that
// only joined other small ones are looked at again. Few passes are needed.
constexpr int kMostPasses = 8;
constexpr std::size_t kFilamentSlots = 256;

// The triangle across each edge (a-b, b-c, c-a), or kNone at the border.
using Neighbours = std::array<std::uint32_t, 3>;

std::vector<Neighbours> NeighboursOf(std::span<const Triangle> triangles, std::size_t vertexCount) {
    // Every edge filed under its lower vertex: (other vertex, triangle, edge).
    struct Edge {
        std::uint32_t other, triangle, slot;
    };
    std::vector<std::uint32_t> start(vertexCount + 1, 0);
    auto corners = [](const Triangle& t) { return std::array<std::uint32_t, 3>{t.a, t.b, t.c}; };
    for (const Triangle& t : triangles) {
        const auto v = corners(t);
        for (int e = 0; e < 3; ++e) ++start[std::min(v[e], v[(e + 1) % 3]) + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<Edge> edges(start.back());
    std::vector<std::uint32_t> filled(start.begin(), start.end() - 1);
    for (std::uint32_t i = 0; i < triangles.size(); ++i) {
        const auto v = corners(triangles[i]);
        for (std::uint32_t e = 0; e < 3; ++e) {
            const std::uint32_t p = v[e], q = v[(e + 1) % 3];
            edges[filled[std::min(p, q)]++] = Edge{std::max(p, q), i, e};
        }
    }
    std::vector<Neighbours> neighbours(triangles.size(), Neighbours{kNone, kNone, kNone});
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

// The islands as they stand: each a run of `members`, from `start[i]` to `start[i + 1]`.
struct Islands {
    std::vector<std::uint32_t> members;
    std::vector<std::uint32_t> start;
    std::vector<double> area;
};

Islands IslandsOf(const std::vector<Neighbours>& neighbours, const std::vector<double>& areas,
                  const std::vector<std::uint8_t>& filaments) {
    Islands islands;
    std::vector<std::uint8_t> seen(neighbours.size(), 0);
    islands.members.reserve(neighbours.size());
    for (std::uint32_t first = 0; first < neighbours.size(); ++first) {
        if (seen[first]) continue;
        islands.start.push_back(static_cast<std::uint32_t>(islands.members.size()));
        double area = 0.0;
        seen[first] = 1;
        islands.members.push_back(first);
        // The members so far double as the queue of the flood.
        for (std::size_t at = islands.start.back(); at < islands.members.size(); ++at) {
            const std::uint32_t t = islands.members[at];
            area += areas[t];
            for (const std::uint32_t n : neighbours[t]) {
                if (n == kNone || seen[n] || filaments[n] != filaments[t]) continue;
                seen[n] = 1;
                islands.members.push_back(n);
            }
        }
        islands.area.push_back(area);
    }
    islands.start.push_back(static_cast<std::uint32_t>(islands.members.size()));
    return islands;
}

// Gives the small islands their neighbours' filament; true when any changed.
bool MergePass(const std::vector<Neighbours>& neighbours, const std::vector<double>& areas,
               double minArea, std::vector<std::uint8_t>& filaments) {
    const Islands islands = IslandsOf(neighbours, areas, filaments);
    std::vector<std::uint32_t> small;
    for (std::uint32_t i = 0; i < islands.area.size(); ++i)
        if (islands.area[i] < minArea) small.push_back(i);
    std::stable_sort(small.begin(), small.end(), [&](std::uint32_t p, std::uint32_t q) {
        return islands.area[p] < islands.area[q];
    });
    bool changed = false;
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
        for (auto t = begin; t != end; ++t) filaments[*t] = around;
        changed = true;
    }
    return changed;
}

}  // namespace

void MergeSmallIslands(std::span<const Vec3> positions, std::span<const Triangle> triangles,
                       double minArea, std::vector<std::uint8_t>& filaments) {
    if (!(minArea > 0.0) || triangles.empty()) return;
    std::uint32_t vertexCount = 0;
    for (const Triangle& t : triangles)
        vertexCount = std::max({vertexCount, t.a + 1, t.b + 1, t.c + 1});
    const std::vector<Neighbours> neighbours = NeighboursOf(triangles, vertexCount);
    std::vector<double> areas(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i)
        areas[i] = FrontArea(positions, triangles[i]);
    for (int pass = 0; pass < kMostPasses; ++pass)
        if (!MergePass(neighbours, areas, minArea, filaments)) break;
}
