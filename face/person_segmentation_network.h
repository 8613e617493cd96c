#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "face/network_file.h"

// The person-segmentation network (face/data/person_segmentation.onnx): for
// each pixel of a square picture, the probability that it shows the person.
inline constexpr int kPersonSegmentationSize = 256;

// Loads the network once (a few ms). Runs from several threads take turns.
class PersonSegmentationNetwork {
public:
    // Throws NetworkFileError for a missing or damaged file.
    explicit PersonSegmentationNetwork(const std::string& path);
    ~PersonSegmentationNetwork();
    PersonSegmentationNetwork(const PersonSegmentationNetwork&) = delete;
    PersonSegmentationNetwork& operator=(const PersonSegmentationNetwork&) = delete;

    // The person's probability (0..1) at each of the 256 x 256 pixels of an
    // RGB picture of that size, both rows top first.
    std::vector<float> Run(const std::uint8_t* rgb);

private:
    struct Net;
    std::unique_ptr<Net> net_;
};

// $VORNEL_PERSON_MODEL when set, else person_segmentation.onnx beside the
// program, else the source tree's copy (see NetworkFilePath).
std::string PersonSegmentationModelPath();

// The network of PersonSegmentationModelPath(), loaded at the first call and
// kept for the process; null when it cannot be used (missing or damaged).
PersonSegmentationNetwork* SharedPersonSegmentationNetwork();
