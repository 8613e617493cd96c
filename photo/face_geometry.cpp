/*
 * Pure arithmetic linking a photograph's size, the crop taken from it, the face bitmap's size and
 * the scale to decode at. The functions share no state.
 */
#include "photo/face_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/face_model.h"

namespace face_geometry {

// Cross products compare the proportions without rounding. For 400 x 300 at 13 : 15 they are 6000
// and 3900, so the height limits: the frame is 260 x 300 at x = 70.
PixelRect CentredFrame(PixelSize picture, PixelSize ratio) {
    // 64-bit products: a photograph may be tens of thousands of pixels wide.
    const std::int64_t wide = std::int64_t{picture.width} * ratio.height;
    const std::int64_t high = std::int64_t{picture.height} * ratio.width;
    PixelRect frame;
    if (wide >= high) {
        frame.height = picture.height;
        frame.width = static_cast<int>(high / ratio.height);
    } else {
        frame.width = picture.width;
        frame.height = static_cast<int>(wide / ratio.width);
    }
    // In a very flat or narrow picture the division can give 0; the side becomes 1 unless the
    // picture itself has none.
    frame.width = std::max(frame.width, std::min(picture.width, 1));
    frame.height = std::max(frame.height, std::min(picture.height, 1));
    frame.x = (picture.width - frame.width) / 2;
    frame.y = (picture.height - frame.height) / 2;
    return frame;
}

PixelSize FaceSizeFor(PixelSize crop, bool enlarge) {
    // The tighter side decides: a 260 x 200 crop scales by 0.5 to 130 x 100.
    double scale = std::min(static_cast<double>(face_model::kMaxWidth) / crop.width,
                            static_cast<double>(face_model::kMaxHeight) / crop.height);
    if (!enlarge) scale = std::min(scale, 1.0);
    const auto side = [scale](int length, int most) {
        return std::clamp(static_cast<int>(std::lround(length * scale)), 1, most);
    };
    return PixelSize{side(crop.width, face_model::kMaxWidth),
                     side(crop.height, face_model::kMaxHeight)};
}

bool IsFaceSize(PixelSize size) {
    return size.width >= 1 && size.width <= face_model::kMaxWidth && size.height >= 1 &&
           size.height <= face_model::kMaxHeight;
}

bool CropFits(const PixelRect& crop, PixelSize picture) {
    // The sums are 64-bit so that a huge offset plus size cannot overflow and pass as fitting.
    return crop.width > 0 && crop.height > 0 && crop.x >= 0 && crop.y >= 0 &&
           std::int64_t{crop.x} + crop.width <= picture.width &&
           std::int64_t{crop.y} + crop.height <= picture.height;
}

double DecodeScaleFor(PixelSize crop, PixelSize face) {
    // The more demanding direction decides: 1300 x 1500 to 130 x 150 gives 2 * 0.1 = 0.2.
    const double scale =
        kDecodeOversampling * std::max(static_cast<double>(face.width) / crop.width,
                                       static_cast<double>(face.height) / crop.height);
    return std::min(scale, 1.0);
}

}  // namespace face_geometry
