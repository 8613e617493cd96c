#include "face/membrane.h"

#include <algorithm>
#include <cmath>

namespace {

// Successive over-relaxation.
constexpr double kRelaxation = 1.9;
constexpr int kMostSweeps = 600;
constexpr double kSettled = 1e-4;  // largest change of a sweep, in depth units

}  // namespace

void RelaxMembrane(std::vector<double>& grid, const std::vector<std::uint8_t>& free, int width,
                   int height, double push) {
    // Red-black sweeps of  laplacian(depth) = -push.
    for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
        double largest = 0;
        for (int colour = 0; colour < 2; ++colour) {
            for (int row = 0; row < height; ++row) {
                for (int column = (row + colour) % 2; column < width; column += 2) {
                    const std::size_t i = static_cast<std::size_t>(row) * width + column;
                    if (!free[i]) continue;
                    double sum = 0;
                    int neighbours = 0;
                    const auto take = [&](std::size_t j) {
                        sum += grid[j];
                        ++neighbours;
                    };
                    if (column > 0) take(i - 1);
                    if (column + 1 < width) take(i + 1);
                    if (row > 0) take(i - width);
                    if (row + 1 < height) take(i + width);
                    const double change = kRelaxation * ((sum + push) / neighbours - grid[i]);
                    grid[i] += change;
                    largest = std::max(largest, std::abs(change));
                }
            }
        }
        if (largest < kSettled) break;
    }
}
