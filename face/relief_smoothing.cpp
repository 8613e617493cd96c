#include "face/relief_smoothing.h"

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

// One pass along rows (step 1) or columns (step width) of the weighted sums.
void Pass(const std::vector<double>& sum, const std::vector<double>& weight,
          std::vector<double>& sumOut, std::vector<double>& weightOut, int width, int height,
          bool alongRows, const std::vector<double>& kernel) {
    const int reach = static_cast<int>(kernel.size() / 2);
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const std::ptrdiff_t step = alongRows ? 1 : width;
    for (int line = 0; line < lines; ++line) {
        const std::ptrdiff_t first = alongRows ? std::ptrdiff_t(line) * width : line;
        for (int at = 0; at < length; ++at) {
            double s = 0, w = 0;
            const int from = std::max(0, at - reach), to = std::min(length - 1, at + reach);
            for (int k = from; k <= to; ++k) {
                const std::size_t i = static_cast<std::size_t>(first + k * step);
                const double kw = kernel[static_cast<std::size_t>(k - at + reach)];
                s += kw * sum[i];
                w += kw * weight[i];
            }
            const std::size_t o = static_cast<std::size_t>(first + at * step);
            sumOut[o] = s;
            weightOut[o] = w;
        }
    }
}

}  // namespace

void BlurDefined(std::vector<double>& grid, int width, int height, double sigma) {
    if (sigma <= 0) return;
    const std::vector<double> kernel = Kernel(sigma);
    std::vector<double> sum(grid.size()), weight(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const bool defined = !std::isnan(grid[i]);
        sum[i] = defined ? grid[i] : 0;
        weight[i] = defined ? 1 : 0;
    }
    std::vector<double> sumRows(grid.size()), weightRows(grid.size());
    Pass(sum, weight, sumRows, weightRows, width, height, true, kernel);
    Pass(sumRows, weightRows, sum, weight, width, height, false, kernel);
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
