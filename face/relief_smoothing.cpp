#include "face/relief_smoothing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The kernel is cut where it falls below about 1 % of its peak.
constexpr double kReachInSigmas = 3.0;

std::vector<double> Kernel(double sigma) {
    const int reach = static_cast<int>(std::ceil(kReachInSigmas * sigma));
    std::vector<double> weights(2 * static_cast<std::size_t>(reach) + 1);
    for (int k = -reach; k <= reach; ++k)
        weights[static_cast<std::size_t>(k + reach)] = std::exp(-0.5 * k * k / (sigma * sigma));
    return weights;
}

// Each line of a row-major grid (its rows, or its columns) weighted with the
// kernel in place, the kernel cut at the line's ends; `line` and `weighed`
// are room for one line. Each tap is added along the whole line in turn (the
// same sums in the same order as tap by tap for each place, but a loop the
// compiler can run several places at a time).
void WeighLines(std::vector<double>& grid, int width, int height, bool alongRows,
                const std::vector<double>& kernel, std::vector<double>& line,
                std::vector<double>& weighed) {
    const int reach = static_cast<int>(kernel.size() / 2);
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const std::size_t step = alongRows ? 1 : static_cast<std::size_t>(width);
    line.resize(static_cast<std::size_t>(length));
    weighed.resize(static_cast<std::size_t>(length));
    for (int at = 0; at < lines; ++at) {
        double* first = grid.data() + (alongRows ? static_cast<std::size_t>(at) * width
                                                 : static_cast<std::size_t>(at));
        for (int k = 0; k < length; ++k) line[static_cast<std::size_t>(k)] = first[k * step];
        std::fill(weighed.begin(), weighed.end(), 0.0);
        for (int offset = -reach; offset <= reach; ++offset) {
            const double weight = kernel[static_cast<std::size_t>(offset + reach)];
            const int from = std::max(0, -offset), to = std::min(length, length - offset);
            for (int k = from; k < to; ++k)
                weighed[static_cast<std::size_t>(k)] +=
                    weight * line[static_cast<std::size_t>(k + offset)];
        }
        for (int k = 0; k < length; ++k) first[k * step] = weighed[static_cast<std::size_t>(k)];
    }
}

// The kernel's weight left at each place of a line of this length, where
// the line's ends cut it.
std::vector<double> WeightLeft(int length, const std::vector<double>& kernel) {
    std::vector<double> ones(static_cast<std::size_t>(length), 1.0), line, weighed;
    WeighLines(ones, length, 1, true, kernel, line, weighed);
    return ones;
}

}  // namespace

void BlurDefined(std::vector<double>& grid, int width, int height, double sigma) {
    if (sigma <= 0) return;
    const std::vector<double> kernel = Kernel(sigma);
    std::vector<double> line, weighed;
    if (std::ranges::none_of(grid, [](double v) { return std::isnan(v); })) {
        // Every value defined: the weights left at the picture's edges are
        // those of the rows' and the columns' ends.
        const std::vector<double> alongRow = WeightLeft(width, kernel);
        const std::vector<double> alongColumn = WeightLeft(height, kernel);
        WeighLines(grid, width, height, true, kernel, line, weighed);
        WeighLines(grid, width, height, false, kernel, line, weighed);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                grid[static_cast<std::size_t>(row) * width + column] /=
                    alongRow[static_cast<std::size_t>(column)] *
                    alongColumn[static_cast<std::size_t>(row)];
        return;
    }
    std::vector<double> sum(grid.size()), weight(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const bool defined = !std::isnan(grid[i]);
        sum[i] = defined ? grid[i] : 0;
        weight[i] = defined ? 1 : 0;
    }
    for (const bool alongRows : {true, false}) {
        WeighLines(sum, width, height, alongRows, kernel, line, weighed);
        WeighLines(weight, width, height, alongRows, kernel, line, weighed);
    }
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (!std::isnan(grid[i])) grid[i] = sum[i] / weight[i];
}

void SmoothSeam(std::vector<double>& grid, const std::vector<bool>& inFirst, int width, int height,
                double sigma) {
    if (sigma <= 0) return;
    // The first region's share around each point: 1/2 on the seam, 0 or 1 away from it.
    std::vector<double> share(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) share[i] = inFirst[i] ? 1 : 0;
    BlurDefined(share, width, height, sigma);
    std::vector<double> blurred = grid;
    BlurDefined(blurred, width, height, sigma);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const double nearSeam = 4 * share[i] * (1 - share[i]);
        grid[i] += nearSeam * (blurred[i] - grid[i]);
    }
}
