#include "face/person_cut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "face/face_layout.h"
#include "face/face_mesh.h"
#include "face/face_warp.h"
#include "face/mean_face.h"
#include "face/person_region.h"

namespace {

using face_layout::kBrowsFirst;
using face_layout::kBrowsLast;
using face_layout::kJawFirst;
using face_layout::kJawLast;

// The person as a sculptor would rough them out around the mean face, to
// seed the cut, in the mesh's centimetres (see face/face_layout.h for the
// face's extent): skull, hair and ears in an ellipse a little above the
// face's middle, the neck a band under the chin, the shoulders widening
// below it. (The oval the relief rises within without a person's outline is
// another, face/head_form.cpp.)
constexpr double kSeedHeadCentreY = 2.0;
constexpr double kSeedHeadHalfWidth = 10.5;
constexpr double kSeedHeadHalfHeight = 12.5;
constexpr double kNeckHalfWidth = 5.5;
constexpr double kNeckTopY = -6.0;
constexpr double kNeckBottomY = -10.0;
constexpr double kShoulderHalfWidth = 22.0;
constexpr double kShoulderBottomY = -24.0;
constexpr int kOutlineSteps = 48;

// The cut's rounds of colour models and cut. After the second, a round moves
// only a few points of a face picture's outline, back and forth (as many as
// between the fourth and the fifth), at the cost of a round each.
constexpr int kCutRounds = 2;
constexpr std::uint64_t kCutSeed = 0x5eed;
// A person taking more than this share of the picture was not told from
// the background; nor was one hardly larger than the face seeded.
constexpr double kMostPictureShare = 0.9;
constexpr double kLeastShareBeyondFace = 1.15;

using Outline = std::vector<cv::Point>;

cv::Point PixelOf(BitmapPoint p) {
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

Outline FaceOutline(const FaceWarp& warp) {
    Outline outline;
    for (int i = kJawFirst; i <= kJawLast; ++i)
        outline.push_back(PixelOf(warp(mean_face::Landmark(i))));
    for (int i = kBrowsLast; i >= kBrowsFirst; --i)
        outline.push_back(PixelOf(warp(mean_face::Landmark(i))));
    return outline;
}

Outline HeadRegion(const FaceWarp& warp) {
    Outline outline;
    for (int step = 0; step < kOutlineSteps; ++step) {
        const double angle = 2 * std::numbers::pi * step / kOutlineSteps;
        outline.push_back(
            PixelOf(warp.Similar({kSeedHeadHalfWidth * std::cos(angle),
                                  kSeedHeadCentreY + kSeedHeadHalfHeight * std::sin(angle)})));
    }
    return outline;
}

Outline NeckOutline(const FaceWarp& warp) {
    return {PixelOf(warp.Similar({-kNeckHalfWidth, kNeckTopY})),
            PixelOf(warp.Similar({kNeckHalfWidth, kNeckTopY})),
            PixelOf(warp.Similar({kNeckHalfWidth, kNeckBottomY})),
            PixelOf(warp.Similar({kShoulderHalfWidth, kShoulderBottomY})),
            PixelOf(warp.Similar({-kShoulderHalfWidth, kShoulderBottomY})),
            PixelOf(warp.Similar({-kNeckHalfWidth, kNeckBottomY}))};
}

}  // namespace

std::optional<PixelMask> CutPersonOutline(const FacePicture& picture, const FaceWarp& warp) {
    const int width = picture.width, height = picture.height;
    cv::Mat image(height, width, CV_8UC3);
    std::copy(picture.rgb.begin(), picture.rgb.end(), image.data);

    cv::Mat seeds(height, width, CV_8U, cv::Scalar(cv::GC_PR_BGD));
    const std::vector<Outline> probable = {HeadRegion(warp), NeckOutline(warp)};
    cv::fillPoly(seeds, probable, cv::Scalar(cv::GC_PR_FGD));
    const std::vector<Outline> face = {FaceOutline(warp)};
    cv::fillPoly(seeds, face, cv::Scalar(cv::GC_FGD));
    const cv::Point faceCentre =
        PixelOf(warp(FaceMesh::Mean().KeyPosition(static_cast<int>(KeyPoint::NoseTip))));
    if (!cv::Rect(0, 0, width, height).contains(faceCentre)) return std::nullopt;
    const int faceArea = cv::countNonZero(seeds == cv::GC_FGD);

    cv::Mat background, foreground;
    // The cut's colour models start from a random clustering: the same
    // picture and face give the same outline every time.
    cv::theRNG() = cv::RNG(kCutSeed);
    try {
        cv::grabCut(image, seeds, cv::Rect(), background, foreground, kCutRounds,
                    cv::GC_INIT_WITH_MASK);
    } catch (const cv::Exception&) {
        return std::nullopt;  // no background or no person to learn colours from
    }
    const cv::Mat person = (seeds == cv::GC_FGD) | (seeds == cv::GC_PR_FGD);
    const cv::Mat region = HeldRegion(person, faceCentre);

    const int area = cv::countNonZero(region);
    if (area > kMostPictureShare * width * height || area < kLeastShareBeyondFace * faceArea)
        return std::nullopt;
    PixelMask mask{width, height, {}};
    mask.inside.assign(region.datastart, region.dataend);
    for (std::uint8_t& value : mask.inside) value = value != 0;
    return mask;
}
