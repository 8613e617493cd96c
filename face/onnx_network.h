#pragma once

// OpenCV's DNN module behind the face library's networks; only their sources
// include this (OpenCV stays private to the library).
#include <cstdint>
#include <string>
#include <vector>

#include <opencv2/dnn.hpp>

// Reads an ONNX network for OpenCV's own CPU code. Throws NetworkFileError:
// Missing when the file cannot be read, Damaged when it is no network or
// lacks one of the named outputs.
cv::dnn::Net LoadOnnxNetwork(const std::string& path, const std::vector<std::string>& outputs);

// An RGB picture (rows top first, 3 bytes a pixel) as the networks take it:
// 1 x 3 x size x size floats, each byte / 255.
cv::Mat RgbInputBlob(const std::uint8_t* rgb, int size);
