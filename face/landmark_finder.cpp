#include "face/landmark_finder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <dlib/image_processing.h>
#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/serialize.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "face/face_detector.h"
#include "face/face_picture.h"
#include "face/person_face_finder.h"
#include "face/person_segmentation_network.h"

namespace {

constexpr char kDefaultModel[] = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";
constexpr char kModelVariable[] = "VORNEL_FACE_MODEL";
// Faces in a 130 x 150 bitmap are small for the detector: it looks again on
// the picture enlarged.
constexpr int kEnlargements[] = {1, 2, 4};
// The landmarks are measured on a picture where the face is at least this
// wide, enlarged at most this much: a quarter of a bitmap pixel at best.
constexpr double kLeastMeasuredFacePx = 240;
constexpr int kMostMeasureFactor = 4;

std::string MessageOf(ModelProblem problem, const std::string& path, const std::string& detail) {
    switch (problem) {
        case ModelProblem::Missing: return "no face landmark model at " + path;
        case ModelProblem::Damaged: return "damaged model file " + path;
        case ModelProblem::Unusable: break;
    }
    return "cannot load the face landmark model " + path + ": " + detail;
}

// Enlarged by a whole factor with pixel centres kept (output pixel p samples
// the input at (p + 0.5) / factor - 0.5), bilinearly.
DetectorPicture Enlarged(const DetectorPicture& in, int factor) {
    DetectorPicture out(in.nr() * factor, in.nc() * factor);
    const cv::Mat source(static_cast<int>(in.nr()), static_cast<int>(in.nc()), CV_8UC3,
                         const_cast<void*>(dlib::image_data(in)),
                         static_cast<std::size_t>(dlib::width_step(in)));
    cv::Mat target(static_cast<int>(out.nr()), static_cast<int>(out.nc()), CV_8UC3,
                   dlib::image_data(out), static_cast<std::size_t>(dlib::width_step(out)));
    cv::resize(source, target, target.size(), 0, 0, cv::INTER_LINEAR);
    return out;
}

}  // namespace

LandmarkModelError::LandmarkModelError(ModelProblem problem, const std::string& path,
                                       const std::string& detail)
    : std::runtime_error(MessageOf(problem, path, detail)), problem_(problem), path_(path) {}

std::string LandmarkModelPath() {
    const char* named = std::getenv(kModelVariable);
    return named != nullptr && *named != '\0' ? std::string(named) : std::string(kDefaultModel);
}

struct LandmarkFinder::Model {
    dlib::frontal_face_detector detector;
    dlib::shape_predictor predictor;
};

FaceGuide FoundFace::Guide() const {
    FaceGuide guide;
    if (person) {
        guide.keys = person->keys;
        guide.mesh = person->mesh;
    } else {
        guide.keys = KeyPointsOf(landmarks);
        guide.landmarks = landmarks;
    }
    return guide;
}

LandmarkFinder::LandmarkFinder(const std::string& modelPath, const std::string& meshModelPath)
    : model_(std::make_unique<Model>()) {
    std::ifstream file(modelPath, std::ios::binary);
    if (!file) throw LandmarkModelError(ModelProblem::Missing, modelPath);
    try {
        dlib::deserialize(model_->predictor, file);
    } catch (const std::exception&) {
        throw LandmarkModelError(ModelProblem::Damaged, modelPath);
    }
    // A model of another layout is no use either.
    if (model_->predictor.num_parts() != kLandmarkCount)
        throw LandmarkModelError(ModelProblem::Damaged, modelPath);
    model_->detector = FrontalFaceDetector();
    try {
        network_ = std::make_unique<FaceMeshNetwork>(meshModelPath);
    } catch (const std::exception& error) {
        meshProblem_ = error.what();
    }
    // The person's outline needs the segmentation network: loaded here, away
    // from the window's thread, like the other models.
    SharedPersonSegmentationNetwork();
}

LandmarkFinder::~LandmarkFinder() = default;

std::optional<FoundFace> LandmarkFinder::Find(const ReliefView& relief) {
    if (!relief.loaded || relief.width <= 0 || relief.height <= 0) return std::nullopt;
    const FacePicture face = PictureOf(relief);
    // A second look, on the picture levelled, when the first finds no face.
    for (int levelled = 0; levelled < 2; ++levelled) {
        const DetectorPicture original =
            DetectorPictureOf(levelled == 0 ? face : LevelledForDetection(face));
        for (const int factor : kEnlargements) {
            const DetectorPicture enlarged =
                factor == 1 ? DetectorPicture() : Enlarged(original, factor);
            const DetectorPicture& picture = factor == 1 ? original : enlarged;
            const std::vector<dlib::rectangle> faces = model_->detector(picture);
            if (faces.empty()) continue;
            const dlib::rectangle largest = LargestDetection(faces);
            // The predictor gives whole pixels of the picture it sees: a small
            // face is measured on the picture enlarged further, to a fraction of
            // the bitmap's pixel.
            int measureFactor = factor;
            while (measureFactor < kMostMeasureFactor &&
                   static_cast<double>(largest.width()) * measureFactor / factor <
                       kLeastMeasuredFacePx)
                measureFactor *= 2;
            const DetectorPicture measured =
                measureFactor == factor ? DetectorPicture() : Enlarged(original, measureFactor);
            const double grow = static_cast<double>(measureFactor) / factor;
            const dlib::rectangle box(std::lround(largest.left() * grow),
                                      std::lround(largest.top() * grow),
                                      std::lround((largest.right() + 1) * grow) - 1,
                                      std::lround((largest.bottom() + 1) * grow) - 1);
            const dlib::full_object_detection shape =
                model_->predictor(measureFactor == factor ? picture : measured, box);
            FoundFace found;
            for (int i = 0; i < kLandmarkCount; ++i) {
                const dlib::point p = shape.part(static_cast<unsigned long>(i));
                found.landmarks[i] = {(p.x() + 0.5) / measureFactor - 0.5,
                                      (p.y() + 0.5) / measureFactor - 0.5};
            }
            if (network_) found.person = FindPersonFace(*network_, face, found.landmarks);
            return found;
        }
    }
    return std::nullopt;
}
