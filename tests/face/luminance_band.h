/*
 * Extracts a picture's fine light and dark detail as signed values and measures how alike two such
 * maps are. BandOf blurs along the rows, blurs that result down the columns and subtracts it from
 * the luminance; Correlation compares two maps element by element.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "face/face_picture.h"

// An independent band-pass of the luminance: the mean of R, G and B less its
// Gaussian blur of sigma 3, by a plain separable convolution.
inline std::vector<double> BandOf(const FacePicture& picture) {
    const int w = picture.width, h = picture.height;
    constexpr double kSigma = 3;
    constexpr int kReach = 9;
    std::vector<double> kernel;
    double sum = 0;
    for (int k = -kReach; k <= kReach; ++k)
        sum += kernel.emplace_back(std::exp(-k * k / (2 * kSigma * kSigma)));
    // With weights that sum to 1 the blur leaves a flat picture as it is, so its band is zero up
    // to rounding.
    for (double& k : kernel) k /= sum;
    std::vector<double> light(static_cast<std::size_t>(w) * h), across(light.size()),
        blur(light.size());
    for (std::size_t i = 0; i < light.size(); ++i)
        light[i] = (picture.rgb[3 * i] + picture.rgb[3 * i + 1] + picture.rgb[3 * i + 2]) / 3.0;
    // Past an edge the border pixel repeats: in a row 10 wide, x = 8 with k = 5 reads column 9.
    const auto clampTo = [](int v, int last) { return std::clamp(v, 0, last); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = -kReach; k <= kReach; ++k)
                across[y * w + x] += kernel[k + kReach] * light[y * w + clampTo(x + k, w - 1)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = -kReach; k <= kReach; ++k)
                blur[y * w + x] += kernel[k + kReach] * across[clampTo(y + k, h - 1) * w + x];
    for (std::size_t i = 0; i < light.size(); ++i) light[i] -= blur[i];
    return light;
}

// Both lists must be equally long. Removing the means and dividing by the spreads makes an offset
// or a positive gain irrelevant; empty lists give NaN.
inline double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= a.size(), mb /= b.size();
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}
