/*
 * Turns a segmentation network's person probability per pixel into a mask of the one region that
 * holds a given face. The picture is fitted into the network's square, and the answer is cut from
 * that square and brought back to the picture's size; a threshold and the face's nose and eyes
 * then decide the mask. Seeing and outlining can be called apart, so one run of the network can
 * serve several faces.
 */
#include "face/person_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "face/person_region.h"
#include "face/person_segmentation_network.h"

namespace {

// Around the picture the network sees a plain mid-grey, which it does not
// take for a person: stretched to the square instead, a face picture's
// proportions would be the network's no longer.
constexpr std::uint8_t kBackdropGrey = 128;
constexpr float kPersonProbability = 0.5f;

cv::Point PixelOf(BitmapPoint p) {
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

// The person's probability at each of the picture's pixels.
cv::Mat PersonProbability(PersonSegmentationNetwork& network, const FacePicture& picture) {
    const int width = picture.width, height = picture.height;
    const double scale = static_cast<double>(kPersonSegmentationSize) / std::max(width, height);
    // The longer side fills the square: a picture twice as wide as high takes its full width and
    // half its height. The lower bound of 1 keeps a very thin strip from rounding to an empty
    // rectangle, which cannot be resized to.
    const cv::Rect placed(
        0, 0, std::clamp(static_cast<int>(std::lround(width * scale)), 1, kPersonSegmentationSize),
        std::clamp(static_cast<int>(std::lround(height * scale)), 1, kPersonSegmentationSize));
    const cv::Rect centred = placed + cv::Point((kPersonSegmentationSize - placed.width) / 2,
                                                (kPersonSegmentationSize - placed.height) / 2);

    const cv::Mat image(height, width, CV_8UC3, const_cast<std::uint8_t*>(picture.rgb.data()));
    cv::Mat square(kPersonSegmentationSize, kPersonSegmentationSize, CV_8UC3,
                   cv::Scalar::all(kBackdropGrey));
    // A view into the square's own pixels: its size and type already match what the resize asks
    // for, so the resize writes in place and the grey around it stays.
    cv::Mat inSquare = square(centred);
    cv::resize(image, inSquare, centred.size(), 0, 0, cv::INTER_LINEAR);

    std::vector<float> probability = network.Run(square.data);
    const cv::Mat all(kPersonSegmentationSize, kPersonSegmentationSize, CV_32F, probability.data());
    // Filled by the resize with memory of its own, so it outlives the probability vector that the
    // matrix above only borrows.
    cv::Mat back;
    // Shrinking averages the network's pixels over each of the picture's.
    cv::resize(all(centred), back, image.size(), 0, 0,
               width * scale > 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    return back;
}

// The outline around the face from the person's probability per pixel.
std::optional<PixelMask> OutlineFrom(const cv::Mat& probability, const KeyPoints& face) {
    const int width = probability.cols, height = probability.rows;
    const cv::Rect frame(0, 0, width, height);
    const cv::Point nose = PixelOf(face[static_cast<int>(KeyPoint::NoseTip)]);
    if (width <= 0 || height <= 0 || !frame.contains(nose)) return std::nullopt;

    const cv::Mat person = probability > kPersonProbability;
    const cv::Mat region = HeldRegion(person, nose);
    // A region that holds the nose but misses an eye does not cover the face, so no outline is
    // given rather than a partial one.
    for (const KeyPoint eye : {KeyPoint::LeftEye, KeyPoint::RightEye}) {
        const cv::Point p = PixelOf(face[static_cast<int>(eye)]);
        if (!frame.contains(p) || region.at<std::uint8_t>(p) == 0) return std::nullopt;
    }
    PixelMask mask{width, height, {}};
    mask.inside.assign(region.datastart, region.dataend);
    for (std::uint8_t& value : mask.inside) value = value != 0;
    return mask;
}

}  // namespace

// Exceptions thrown while the network runs reach the caller here, whereas SeePerson turns them
// into an empty result.
std::optional<PixelMask> FindPersonOutline(PersonSegmentationNetwork& network,
                                           const FacePicture& picture, const KeyPoints& face) {
    if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
    return OutlineFrom(PersonProbability(network, picture), face);
}

std::optional<PixelMask> FindPersonOutline(const FacePicture& picture, const KeyPoints& face) {
    const std::optional<PersonSight> sight = SeePerson(picture);
    if (!sight) return std::nullopt;
    return PersonOutlineOf(*sight, face);
}

std::optional<PersonSight> SeePerson(const FacePicture& picture) {
    PersonSegmentationNetwork* network = SharedPersonSegmentationNetwork();
    if (network == nullptr || picture.width <= 0 || picture.height <= 0) return std::nullopt;
    try {
        const cv::Mat probability = PersonProbability(*network, picture);
        PersonSight sight{picture.width, picture.height, {}};
        sight.probability.assign(probability.ptr<float>(),
                                 probability.ptr<float>() + probability.total());
        return sight;
    } catch (const std::exception&) {
        return std::nullopt;  // a network that loads but cannot run is none
    }
}

std::optional<PixelMask> PersonOutlineOf(const PersonSight& sight, const KeyPoints& face) {
    // The matrix below borrows the vector and reads width times height floats from it unchecked,
    // so a differing count is turned away first.
    if (sight.probability.size() != static_cast<std::size_t>(sight.width) * sight.height)
        return std::nullopt;
    const cv::Mat probability(sight.height, sight.width, CV_32F,
                              const_cast<float*>(sight.probability.data()));
    return OutlineFrom(probability, face);
}
