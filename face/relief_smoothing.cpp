#include "face/relief_smoothing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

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

}  // namespace

void BlurDefined(std::vector<double>& grid, int width, int height, double sigma) {
    if (sigma <= 0 || grid.empty()) return;
    // A normalised convolution: the defined values and their weights blurred
    // alike, with nothing beyond the picture's edges, then divided; so the
    // kernel is cut at the edges and at undefined points alike.
    cv::Mat values(height, width, CV_64F), weights(height, width, CV_64F);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const double v = grid[static_cast<std::size_t>(row) * width + column];
            const bool defined = !std::isnan(v);
            values.at<double>(row, column) = defined ? v : 0;
            weights.at<double>(row, column) = defined ? 1 : 0;
        }
    const cv::Mat taps(Kernel(sigma), true);
    for (cv::Mat* plane : {&values, &weights})
        cv::sepFilter2D(*plane, *plane, CV_64F, taps, taps, cv::Point(-1, -1), 0,
                        cv::BORDER_CONSTANT);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            double& v = grid[static_cast<std::size_t>(row) * width + column];
            if (!std::isnan(v))
                v = values.at<double>(row, column) / weights.at<double>(row, column);
        }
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
