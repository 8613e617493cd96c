#include "face/face_detector.h"

#include <cstddef>
#include <sstream>
#include <string>

// The detector serialized at build time (face/tools/detector_data.cpp).
extern const unsigned char kFrontalDetectorData[];
extern const std::size_t kFrontalDetectorSize;

namespace {

dlib::frontal_face_detector Build() {
    std::istringstream serialized(std::string(reinterpret_cast<const char*>(kFrontalDetectorData),
                                              kFrontalDetectorSize));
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
