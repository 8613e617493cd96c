/*
 * Runs the person-segmentation network through OpenCV's dnn module. The constructor loads the file
 * and keeps its path for later errors; Run feeds in one picture and copies the mask out. The
 * shared instance is made on first use.
 */
#include "face/person_segmentation_network.h"

#include <mutex>

#include "face/onnx_network.h"

namespace {
constexpr const char* kMaskOutput = "mask";
constexpr std::size_t kPixelCount =
    static_cast<std::size_t>(kPersonSegmentationSize) * kPersonSegmentationSize;
}  // namespace

struct PersonSegmentationNetwork::Net {
    cv::dnn::Net net;
    std::string path;
    std::mutex running;
};

PersonSegmentationNetwork::PersonSegmentationNetwork(const std::string& path)
    : net_(std::make_unique<Net>()) {
    net_->net = LoadOnnxNetwork(path, {kMaskOutput});
    net_->path = path;
}

PersonSegmentationNetwork::~PersonSegmentationNetwork() = default;

std::vector<float> PersonSegmentationNetwork::Run(const std::uint8_t* rgb) {
    // The lock spans the copy at the end too, since the returned mask may share memory that the
    // net overwrites on its next run.
    const std::lock_guard lock(net_->running);
    net_->net.setInput(RgbInputBlob(rgb, kPersonSegmentationSize));
    const cv::Mat mask = net_->net.forward(kMaskOutput);
    // The copy below reads 256 x 256 = 65536 floats in one stretch, so both count and continuity
    // must hold first.
    if (mask.total() != kPixelCount || !mask.isContinuous())
        throw NetworkFileError(NetworkProblem::Damaged, net_->path, "output of another size");
    const float* values = mask.ptr<float>();
    return {values, values + kPixelCount};
}

std::string PersonSegmentationModelPath() {
    return NetworkFilePath("VORNEL_PERSON_MODEL", "person_segmentation.onnx");
}

PersonSegmentationNetwork* SharedPersonSegmentationNetwork() {
    // Initialised once even when threads race to the first call; a failed load is kept as null and
    // not tried again.
    static const std::unique_ptr<PersonSegmentationNetwork> shared =
        []() -> std::unique_ptr<PersonSegmentationNetwork> {
        try {
            return std::make_unique<PersonSegmentationNetwork>(PersonSegmentationModelPath());
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return shared.get();
}
