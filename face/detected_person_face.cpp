#include "face/detected_person_face.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <dlib/image_transforms.h>

#include "face/face_detector.h"
#include "face/face_mesh_network.h"

namespace {

// Each look after the first is on the picture doubled once more.
constexpr int kLooks = 3;

// The network, loaded on the first call; null when it cannot be.
FaceMeshNetwork* SharedNetwork() {
    static const std::unique_ptr<FaceMeshNetwork> network =
        []() -> std::unique_ptr<FaceMeshNetwork> {
        try {
            return std::make_unique<FaceMeshNetwork>(FaceMeshModelPath());
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return network.get();
}

// The network is run by one caller at a time.
std::mutex& Running() {
    static std::mutex running;
    return running;
}

}  // namespace

std::optional<FaceBox> DetectFaceBox(const FacePicture& face) {
    if (face.width <= 0 || face.height <= 0) return std::nullopt;
    dlib::frontal_face_detector detector = FrontalFaceDetector();
    for (int levelled = 0; levelled < 2; ++levelled) {
        DetectorPicture picture =
            DetectorPictureOf(levelled == 0 ? face : LevelledForDetection(face));
        double factor = 1;
        for (int look = 0; look < kLooks; ++look) {
            if (look > 0) {
                dlib::pyramid_up(picture);
                factor *= 2;
            }
            const std::vector<dlib::rectangle> faces = detector(picture);
            if (faces.empty()) continue;
            const dlib::rectangle largest = LargestDetection(faces);
            // Pixel p of the enlarged picture has its centre at (p + 0.5) / f - 0.5.
            const auto back = [factor](double edge) { return edge / factor - 0.5; };
            return FaceBox{back(largest.left()), back(largest.top()), back(largest.right() + 1.0),
                           back(largest.bottom() + 1.0)};
        }
    }
    return std::nullopt;
}

void ReadyPersonFaceNetwork() {
    FaceMeshNetwork* network = SharedNetwork();
    static std::once_flag ready;
    if (network == nullptr) return;
    std::call_once(ready, [network] {
        const std::vector<std::uint8_t> blank(
            static_cast<std::size_t>(3 * kFaceMeshInputSize * kFaceMeshInputSize), 0);
        const std::lock_guard<std::mutex> lock(Running());
        try {
            network->Run(blank.data());
        } catch (const std::exception&) {
            // A network that cannot run says so on its first real use.
        }
    });
}

std::optional<PersonFace> PersonFaceIn(const FacePicture& picture, const FaceBox& box) {
    FaceMeshNetwork* network = SharedNetwork();
    if (network == nullptr) return std::nullopt;
    const std::lock_guard<std::mutex> lock(Running());
    return FindPersonFace(*network, picture, box);
}

std::optional<PersonFace> DetectPersonFace(const FacePicture& picture) {
    const std::optional<FaceBox> box = DetectFaceBox(picture);
    if (!box) return std::nullopt;
    return PersonFaceIn(picture, *box);
}
