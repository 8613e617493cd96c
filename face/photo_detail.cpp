#include "face/photo_detail.h"

#include <algorithm>
#include <cmath>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace {

// The band kept: features between these blurs' sizes, in pixels.
constexpr double kFineSigma = 1.0;
constexpr double kCoarseSigma = 3.0;
// Values this many times the picture's typical contrast approach the limit.
constexpr double kTamedAt = 3.0;

// Luminance weights of sRGB's primaries.
constexpr double kRed = 0.2126, kGreen = 0.7152, kBlue = 0.0722;

}  // namespace

std::vector<double> PhotoDetail(const FacePicture& picture) {
    const int width = picture.width, height = picture.height;
    cv::Mat light(height, width, CV_32F);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::uint8_t* rgb = picture.At(column, row);
            light.at<float>(row, column) =
                static_cast<float>(kRed * rgb[0] + kGreen * rgb[1] + kBlue * rgb[2]);
        }

    // Each pixel within the range of its eight neighbours.
    const cv::Mat ring = (cv::Mat_<std::uint8_t>(3, 3) << 1, 1, 1, 1, 0, 1, 1, 1, 1);
    cv::Mat lowest, highest;
    cv::erode(light, lowest, ring, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
    cv::dilate(light, highest, ring, cv::Point(-1, -1), 1, cv::BORDER_REPLICATE);
    light = cv::min(cv::max(light, lowest), highest);

    cv::Mat fine, coarse;
    cv::GaussianBlur(light, fine, cv::Size(), kFineSigma, 0, cv::BORDER_REPLICATE);
    cv::GaussianBlur(light, coarse, cv::Size(), kCoarseSigma, 0, cv::BORDER_REPLICATE);
    const cv::Mat band = fine - coarse;

    std::vector<double> detail(band.begin<float>(), band.end<float>());
    // The typical contrast: the mean size of the band's values.
    double typical = 0;
    for (const double v : detail) typical += std::abs(v);
    typical /= static_cast<double>(std::max<std::size_t>(detail.size(), 1));
    if (typical <= 0) return std::vector<double>(detail.size(), 0.0);
    for (double& v : detail) v = std::tanh(v / (kTamedAt * typical));
    return detail;
}
