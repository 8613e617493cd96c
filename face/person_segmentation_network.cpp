#include "face/person_segmentation_network.h"

#include "face/onnx_network.h"

namespace {
constexpr const char* kMaskOutput = "mask";
constexpr std::size_t kPixelCount =
    static_cast<std::size_t>(kPersonSegmentationSize) * kPersonSegmentationSize;
}  // namespace

struct PersonSegmentationNetwork::Net {
    cv::dnn::Net net;
    std::string path;
};

PersonSegmentationNetwork::PersonSegmentationNetwork(const std::string& path)
    : net_(std::make_unique<Net>(Net{LoadOnnxNetwork(path, {kMaskOutput}), path})) {}

PersonSegmentationNetwork::~PersonSegmentationNetwork() = default;

std::vector<float> PersonSegmentationNetwork::Run(const std::uint8_t* rgb) {
    net_->net.setInput(RgbInputBlob(rgb, kPersonSegmentationSize));
    const cv::Mat mask = net_->net.forward(kMaskOutput);
    if (mask.total() != kPixelCount || !mask.isContinuous())
        throw NetworkFileError(NetworkProblem::Damaged, net_->path, "output of another size");
    const float* values = mask.ptr<float>();
    return {values, values + kPixelCount};
}

std::string PersonSegmentationModelPath() {
    return NetworkFilePath("VORNEL_PERSON_MODEL", "person_segmentation.onnx");
}
