/*
 * Loads an ONNX file into an OpenCV network after checking the outputs its caller names, and packs
 * RGB bytes into the float blob given to such networks. Loading failures caught here leave as
 * NetworkFileError carrying the path.
 */
#include "face/onnx_network.h"

#include <algorithm>
#include <fstream>

#include "face/network_file.h"

namespace {
constexpr int kChannels = 3;
constexpr double kByteScale = 255.0;
}  // namespace

cv::dnn::Net LoadOnnxNetwork(const std::string& path, const std::vector<std::string>& outputs) {
    // Opened first to tell a missing file from a damaged one, since the catch below reports every
    // cv::Exception as damage.
    if (!std::ifstream(path, std::ios::binary)) throw NetworkFileError(NetworkProblem::Missing, path);
    cv::dnn::Net net;
    try {
        net = cv::dnn::readNetFromONNX(path);
    } catch (const cv::Exception& error) {
        throw NetworkFileError(NetworkProblem::Damaged, path, error.msg);
    }
    if (net.empty()) throw NetworkFileError(NetworkProblem::Damaged, path);
    const std::vector<std::string> names = net.getUnconnectedOutLayersNames();
    for (const std::string& output : outputs) {
        if (std::find(names.begin(), names.end(), output) == names.end())
            throw NetworkFileError(NetworkProblem::Damaged, path, "no output " + output);
    }
    net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
    net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
    return net;
}

cv::Mat RgbInputBlob(const std::uint8_t* rgb, int size) {
    const int shape[] = {1, kChannels, size, size};
    cv::Mat blob(4, shape, CV_32F);
    float* planes = blob.ptr<float>();
    // Interleaved bytes become whole planes: at size 2 the area is 4, and pixel 1's green, byte 4,
    // lands at float 5.
    const int area = size * size;
    for (int pixel = 0; pixel < area; ++pixel) {
        for (int channel = 0; channel < kChannels; ++channel) {
            // Divided in double, then rounded once to float.
            planes[channel * area + pixel] =
                static_cast<float>(rgb[pixel * kChannels + channel] / kByteScale);
        }
    }
    return blob;
}
