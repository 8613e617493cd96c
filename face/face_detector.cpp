#include "face/face_detector.h"

#include <algorithm>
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

dlib::rectangle LargestDetection(const std::vector<dlib::rectangle>& faces) {
    return *std::max_element(
        faces.begin(), faces.end(),
        [](const dlib::rectangle& a, const dlib::rectangle& b) { return a.area() < b.area(); });
}
