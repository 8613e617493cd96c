#pragma once

#include <cstdint>
#include <vector>

// A taut membrane over the free cells of a row-major grid: every free cell
// settles to the mean of its neighbours plus an even push (the membrane's
// bulge), the other cells hold their values. The grid's own edges hold no
// value: the membrane runs on beyond them.
void RelaxMembrane(std::vector<double>& grid, const std::vector<std::uint8_t>& free, int width,
                   int height, double push);
