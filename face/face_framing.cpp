#include "face/face_framing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "face/face_detector.h"
#include "photo/face_geometry.h"

namespace face_framing {

namespace {

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

PixelRect FrameAround(const FaceBox& face, PixelSize picture) {
    const PixelSize ratio = face_geometry::kFaceRatio;
    const double heightPerWidth = static_cast<double>(ratio.height) / ratio.width;
    // The largest frame the picture holds decides when the face's is larger.
    const PixelRect largest = face_geometry::CentredFrame(picture);
    PixelRect frame;
    frame.width = std::clamp(Round(kFrameSidesPerBox * face.side), 1, largest.width);
    frame.height = std::clamp(Round(frame.width * heightPerWidth), 1, largest.height);
    const double centreX = face.left + face.side / 2;
    const double eyeLine = face.top + kEyesBelowBoxTop * face.side;
    frame.x = std::clamp(Round(centreX - frame.width / 2.0), 0, picture.width - frame.width);
    frame.y =
        std::clamp(Round(eyeLine - kEyeLineShare * frame.height), 0, picture.height - frame.height);
    return frame;
}

double DetectionScale(PixelSize photo) {
    const int longest = std::max(photo.width, photo.height);
    return std::min(1.0, static_cast<double>(kLongestDetectedSide) / longest);
}

}  // namespace face_framing

namespace {

using face_framing::FaceBox;

// A picture too small to show a face to the detector is looked at again
// enlarged, twice at most (the detector finds faces of about 80 pixels).
constexpr int kMostEnlargements = 2;
constexpr int kEnlargement = 2;

dlib::array2d<dlib::rgb_pixel> ToDlib(const cv::Mat& rgb) {
    dlib::array2d<dlib::rgb_pixel> picture(rgb.rows, rgb.cols);
    for (int row = 0; row < rgb.rows; ++row) {
        const auto* from = rgb.ptr<cv::Vec3b>(row);
        for (int column = 0; column < rgb.cols; ++column)
            picture[row][column] =
                dlib::rgb_pixel(from[column][0], from[column][1], from[column][2]);
    }
    return picture;
}

// The detector's copy: the decoded pixels reduced to at most
// kLongestDetectedSide on the long side.
cv::Mat DetectionCopy(const RgbImage& pixels) {
    // The decoded pixels are only read; the header needs a non-const pointer.
    const cv::Mat decoded(pixels.height, pixels.width, CV_8UC3,
                          const_cast<std::uint8_t*>(pixels.rgb.data()));
    const double scale = face_framing::DetectionScale({pixels.width, pixels.height});
    if (scale >= 1.0) return decoded.clone();
    cv::Mat reduced;
    cv::resize(decoded, reduced,
               cv::Size(std::max(1, static_cast<int>(std::lround(pixels.width * scale))),
                        std::max(1, static_cast<int>(std::lround(pixels.height * scale)))),
               0, 0, cv::INTER_AREA);
    return reduced;
}

// The detector's copy levelled for a second look (LevelledForDetection).
cv::Mat Levelled(const cv::Mat& rgb) {
    const cv::Mat packed = rgb.isContinuous() ? rgb : rgb.clone();
    FacePicture picture{packed.cols, packed.rows,
                        std::vector<std::uint8_t>(packed.data, packed.data + packed.total() * 3)};
    picture = LevelledForDetection(picture);
    return cv::Mat(packed.rows, packed.cols, CV_8UC3, picture.rgb.data()).clone();
}

// A detection's left, top and side in the detector's copy's pixels.
struct Detected {
    double left = 0;
    double top = 0;
    double side = 0;
};

// The largest face on the detector's copy, enlarged up to twice when small.
std::optional<Detected> LargestOn(cv::Mat copy, dlib::frontal_face_detector& detector) {
    double factor = 1;
    for (int enlargement = 0;; ++enlargement) {
        const std::vector<dlib::rectangle> faces = detector(ToDlib(copy));
        if (!faces.empty()) {
            const dlib::rectangle largest = LargestDetection(faces);
            return Detected{largest.left() / factor, largest.top() / factor,
                            static_cast<double>(largest.width()) / factor};
        }
        const bool roomToEnlarge =
            std::max(copy.cols, copy.rows) * kEnlargement <= face_framing::kLongestDetectedSide;
        if (enlargement == kMostEnlargements || !roomToEnlarge) return std::nullopt;
        cv::Mat enlarged;
        cv::resize(copy, enlarged, cv::Size(copy.cols * kEnlargement, copy.rows * kEnlargement), 0,
                   0, cv::INTER_LINEAR);
        copy = enlarged;
        factor *= kEnlargement;
    }
}

// The largest face on the photograph, in its full-size pixels.
std::optional<FaceBox> LargestFace(const Photo& photo) {
    if (photo.pixels.width <= 0 || photo.pixels.height <= 0) return std::nullopt;
    dlib::frontal_face_detector detector = FrontalFaceDetector();
    const cv::Mat copy = DetectionCopy(photo.pixels);
    std::optional<Detected> found = LargestOn(copy, detector);
    // A second look, on the copy levelled, when the first finds no face.
    if (!found) found = LargestOn(Levelled(copy), detector);
    if (!found) return std::nullopt;
    // Copy pixels to the full size's, each direction by its own scale.
    const double perColumn = static_cast<double>(photo.size.width) / copy.cols;
    const double perRow = static_cast<double>(photo.size.height) / copy.rows;
    return FaceBox{found->left * perColumn, found->top * perRow, found->side * perColumn};
}

}  // namespace

FaceFraming FrameFace(const Photo& photo) {
    if (const std::optional<FaceBox> face = LargestFace(photo))
        return {face_framing::FrameAround(*face, photo.size), true};
    return {face_geometry::CentredFrame(photo.size), false};
}
