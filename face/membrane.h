#pragma once

#include <cstdint>
#include <vector>

// A taut membrane with an even push over a grid's free points:
//   4 u - (sum of the four neighbours) = push
// at every free point, the other points holding their values. At the grid's
// edges the membrane runs on level: a missing neighbour mirrors the one
// opposite.
//
// grid: row-major, width x height; on entry the fixed points' values (the
// free points' values are where the solve starts), on return the free points
// settled within `settled` (depth units). free: 1 for a free point.
void SettleMembrane(std::vector<double>& grid, const std::vector<std::uint8_t>& free, int width,
                    int height, double push, double settled);
