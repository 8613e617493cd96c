#include "face/face_detector.h"

dlib::frontal_face_detector FrontalFaceDetector() {
    // Built on the first call; a call from another thread meanwhile waits.
    static const dlib::frontal_face_detector built = dlib::get_frontal_face_detector();
    return built;
}
