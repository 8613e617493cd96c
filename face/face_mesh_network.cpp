/*
 * Runs a face crop through an OpenCV network and turns the raw output into typed points and a
 * probability.
 */
#include "face/face_mesh_network.h"

#include <cmath>
#include <vector>

#include "face/onnx_network.h"

namespace {
constexpr const char* kPointsOutput = "landmarks";
constexpr const char* kPresenceOutput = "presence";
constexpr int kCoordinates = 3;
}  // namespace

struct FaceMeshNetwork::Net {
    cv::dnn::Net net;
    // Kept so that an error found only in Run can still name the file.
    std::string path;
};

FaceMeshNetwork::FaceMeshNetwork(const std::string& path)
    : net_(std::make_unique<Net>(Net{LoadOnnxNetwork(path, {kPointsOutput, kPresenceOutput}), path})) {}

// Defined here, where Net is complete, as unique_ptr must be able to delete it.
FaceMeshNetwork::~FaceMeshNetwork() = default;

FaceMeshOutput FaceMeshNetwork::Run(const std::uint8_t* rgb) {
    net_->net.setInput(RgbInputBlob(rgb, kFaceMeshInputSize));
    std::vector<cv::Mat> outputs;
    // The outputs arrive in the order of the names asked for.
    net_->net.forward(outputs, std::vector<cv::String>{kPointsOutput, kPresenceOutput});
    const cv::Mat& points = outputs[0];
    const cv::Mat& presence = outputs[1];
    // 468 points of 3 coordinates make 1404 values, checked before the raw pointer reads below.
    if (points.total() != kFaceMeshPointCount * kCoordinates || presence.total() != 1)
        throw NetworkFileError(NetworkProblem::Damaged, net_->path, "outputs of another size");
    FaceMeshOutput result{};
    const float* values = points.ptr<float>();
    for (int i = 0; i < kFaceMeshPointCount; ++i) {
        // Coordinates lie point after point: point 2 starts at value 6.
        const float* point = values + i * kCoordinates;
        result.points[static_cast<std::size_t>(i)] = {point[0], point[1], point[2]};
    }
    // The network gives the presence as a logit.
    result.presence = 1.0 / (1.0 + std::exp(-static_cast<double>(presence.ptr<float>()[0])));
    return result;
}

std::string FaceMeshModelPath() { return NetworkFilePath("VORNEL_FACE_MESH_MODEL", "face_mesh.onnx"); }
