/*
 * Maps between a turned square on a picture and a network's square input, and resamples the
 * picture into that input. CropAround derives the square from a face's points and eyes; the
 * constructor stores the turn as a cosine and sine, which both mappings and Cut share. Cut builds
 * its warp from ToPicture, so results read off the input land back on the right picture places.
 */
#include "face/face_crop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

FaceCrop::FaceCrop(BitmapPoint centre, double side, double turn, int inputSide)
    : centre_(centre),
      side_(side),
      cos_(std::cos(turn)),
      sin_(std::sin(turn)),
      inputSide_(inputSide) {
    // Negating side > 0 also refuses NaN, and a NaN or infinite centre or turn leaves the sum
    // non-finite.
    if (!(side > 0) || inputSide <= 0 || !std::isfinite(centre.x + centre.y + turn))
        throw std::invalid_argument("a face crop needs a place, a size and a turn");
}

BitmapPoint FaceCrop::ToPicture(double u, double v) const {
    const double k = Scale(), half = inputSide_ / 2.0;
    const double x = (u - half) * k, y = (v - half) * k;
    return {centre_.x + cos_ * x - sin_ * y, centre_.y + sin_ * x + cos_ * y};
}

std::array<double, 2> FaceCrop::ToInput(BitmapPoint p) const {
    const double k = Scale(), half = inputSide_ / 2.0;
    const double dx = p.x - centre_.x, dy = p.y - centre_.y;
    return {(cos_ * dx + sin_ * dy) / k + half, (-sin_ * dx + cos_ * dy) / k + half};
}

std::vector<std::uint8_t> FaceCrop::Cut(const FacePicture& picture) const {
    std::vector<std::uint8_t> input(3 * static_cast<std::size_t>(inputSide_) * inputSide_);
    // An empty picture yields an all-black input, as there is nothing to sample.
    if (picture.width <= 0 || picture.height <= 0) return input;
    // Input pixel (i, j), centred at (i + 0.5, j + 0.5), samples the picture
    // at M (i, j, 1): the map the warp takes, from the output back.
    const double k = Scale();
    // With side 8, inputSide 4, no turn and centre x 10, k is 2 and pixel 0 samples x = 10 + (0.5
    // - 2) * 2 = 7, pixel 1 samples 9.
    const BitmapPoint origin = ToPicture(0.5, 0.5);
    const cv::Matx23d map(k * cos_, -k * sin_, origin.x, k * sin_, k * cos_, origin.y);
    const cv::Mat source(picture.height, picture.width, CV_8UC3,
                         const_cast<std::uint8_t*>(picture.rgb.data()));
    // Wraps input's own memory; size and type already match what warpAffine needs, so it writes
    // there without reallocating.
    cv::Mat target(inputSide_, inputSide_, CV_8UC3, input.data());
    cv::warpAffine(source, target, map, target.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                   cv::BORDER_REPLICATE);
    return input;
}

FaceCrop CropAround(std::span<const BitmapPoint> face, BitmapPoint leftEye, BitmapPoint rightEye,
                    double scale, int inputSide) {
    if (face.empty()) throw std::invalid_argument("a face crop needs the face's points");
    const double turn = std::atan2(rightEye.y - leftEye.y, rightEye.x - leftEye.x);
    const double c = std::cos(turn), s = std::sin(turn);
    // The box in the turned frame: along the eyes' line and across it.
    double left = std::numeric_limits<double>::infinity(), right = -left, top = left,
           bottom = -left;
    for (const BitmapPoint& p : face) {
        const double along = c * p.x + s * p.y, across = -s * p.x + c * p.y;
        left = std::min(left, along);
        right = std::max(right, along);
        top = std::min(top, across);
        bottom = std::max(bottom, across);
    }
    // The box's middle is turned back into picture axes.
    const double along = (left + right) / 2, across = (top + bottom) / 2;
    const BitmapPoint centre{c * along - s * across, s * along + c * across};
    return FaceCrop(centre, scale * std::max(right - left, bottom - top), turn, inputSide);
}
