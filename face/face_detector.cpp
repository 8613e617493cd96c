#include "face/face_detector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>

// The detector serialized at build time (face/tools/detector_data.cpp).
extern const unsigned char kFrontalDetectorData[];
extern const std::size_t kFrontalDetectorSize;

namespace {

dlib::frontal_face_detector Build() {
    std::istringstream serialized(
        std::string(reinterpret_cast<const char*>(kFrontalDetectorData), kFrontalDetectorSize));
    dlib::frontal_face_detector detector;
    dlib::deserialize(detector, serialized);
    return detector;
}

// The share of the luminance's levels clipped at either end when levelling.
constexpr double kClippedShare = 0.01;
// The gamma that raises the median to mid-grey is held within these, so
// that a nearly flat picture is not made noise.
constexpr double kLeastGamma = 0.25;
constexpr double kMostGamma = 1.0;
constexpr double kMidGrey = 0.5;

// The level below which `share` of the histogram's count lies.
int LevelAt(const std::array<std::size_t, 256>& histogram, std::size_t count, double share) {
    const auto wanted = static_cast<std::size_t>(share * static_cast<double>(count));
    std::size_t below = 0;
    for (int level = 0; level < 256; ++level) {
        below += histogram[static_cast<std::size_t>(level)];
        if (below > wanted) return level;
    }
    return 255;
}

}  // namespace

dlib::frontal_face_detector FrontalFaceDetector() {
    // Built on the first call; a call from another thread meanwhile waits.
    static const dlib::frontal_face_detector built = Build();
    return built;
}

DetectorPicture DetectorPictureOf(const FacePicture& face) {
    DetectorPicture picture(face.height, face.width);
    for (int row = 0; row < face.height; ++row)
        for (int column = 0; column < face.width; ++column) {
            const std::uint8_t* rgb = face.At(column, row);
            picture[row][column] = dlib::rgb_pixel(rgb[0], rgb[1], rgb[2]);
        }
    return picture;
}

FacePicture LevelledForDetection(const FacePicture& face) {
    std::array<std::size_t, 256> histogram{};
    const std::size_t count = face.rgb.size() / 3;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* rgb = &face.rgb[3 * i];
        // Rec. 601 luma in integers: the detector's own grey.
        ++histogram[(299u * rgb[0] + 587u * rgb[1] + 114u * rgb[2]) / 1000u];
    }
    if (count == 0) return face;
    const int low = LevelAt(histogram, count, kClippedShare);
    const int high = LevelAt(histogram, count, 1 - kClippedShare);
    const int median = LevelAt(histogram, count, 0.5);
    if (high <= low) return face;
    const double span = high - low;
    const double middle = std::clamp((median - low) / span, 1e-3, 1 - 1e-3);
    const double gamma = std::clamp(std::log(kMidGrey) / std::log(middle), kLeastGamma, kMostGamma);
    std::array<std::uint8_t, 256> levels{};
    for (int v = 0; v < 256; ++v) {
        const double t = std::clamp((v - low) / span, 0.0, 1.0);
        levels[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>(std::lround(255 * std::pow(t, gamma)));
    }
    FacePicture levelled = face;
    for (std::uint8_t& value : levelled.rgb) value = levels[value];
    return levelled;
}

dlib::rectangle LargestDetection(const std::vector<dlib::rectangle>& faces) {
    return *std::max_element(
        faces.begin(), faces.end(),
        [](const dlib::rectangle& a, const dlib::rectangle& b) { return a.area() < b.area(); });
}
