// Arbitrary pixels, decoded at any reduction of their full size, framed: the
// frame always lies inside the photograph, has pixels and keeps 13 : 15.
//
// Input: width - 1 and height - 1 (each byte modulo 64), the full size as a
// whole multiple of the decoded one (1 + byte modulo 4), then the red, green,
// blue bytes, repeated to fill the picture.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "face/face_framing.h"
#include "photo/face_geometry.h"

namespace {

constexpr int kLargestSide = 64;
constexpr int kLargestReduction = 4;
constexpr std::size_t kHeaderBytes = 3;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderBytes) return 0;
    const int width = 1 + data[0] % kLargestSide;
    const int height = 1 + data[1] % kLargestSide;
    const int reduction = 1 + data[2] % kLargestReduction;
    Photo photo{RgbImage(width, height), PixelSize{width * reduction, height * reduction}};
    const std::size_t colours = size - kHeaderBytes;
    for (std::size_t at = 0; at < photo.pixels.rgb.size(); ++at)
        photo.pixels.rgb[at] = colours == 0 ? 0 : data[kHeaderBytes + at % colours];

    const FaceFraming framing = FrameFace(photo);
    const PixelRect& frame = framing.frame;
    if (!face_geometry::CropFits(frame, photo.size)) Fail("the frame leaves the photograph");
    // 13 : 15 to within a pixel, once the frame is large enough to hold it.
    if (frame.width >= 13 && frame.height >= 15 &&
        std::abs(13 * frame.height - 15 * frame.width) >= 15)
        Fail("the frame is not 13 : 15");
    if (!framing.faceFound && frame != face_geometry::CentredFrame(photo.size))
        Fail("without a face the frame is not the centred one");
    return 0;
}
