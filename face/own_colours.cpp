/*
 * Evens out the light in a photo by giving each pixel one brightness factor, applied in linear
 * light. The factors start at 1; the face's come from its normals and the fitted light, those of
 * hair, clothes and background from blurred luminance. The two passes write to separate regions,
 * both reading the luminance of the untouched photo. The face goes first because its failure
 * returns the photo unchanged.
 */
#include "face/own_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace {

// Luminance weights of sRGB's primaries.
constexpr double kRed = 0.2126, kGreen = 0.7152, kBlue = 0.0722;
// Three box passes make a Gaussian closely enough for a light's slow change.
constexpr int kBoxPasses = 3;
// A region's blurred coverage below this is too thin to tell its light.
constexpr double kLeastCoverage = 1e-6;

// The clamp makes brightened values saturate at white, which also keeps the byte conversion in
// Encoded within 0 to 255.
double EncodedShare(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

std::uint8_t Encoded(double linear) {
    return static_cast<std::uint8_t>(std::lround(255 * EncodedShare(linear)));
}

// Linear value of each sRGB byte, filled once on first use, so that no pixel needs its own pow.
const std::array<double, 256>& DecodeTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            t[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

bool OnFace(PaintRegion region) {
    return region == PaintRegion::Skin || region == PaintRegion::Brows ||
           region == PaintRegion::Eyes || region == PaintRegion::Lips ||
           region == PaintRegion::FaceDetail;
}

// The mesh's normals spread over the face's pixels it leaves uncovered, each
// taking its nearest covered neighbour's (breadth first, 8 neighbours).
std::vector<SurfaceNormal> FaceNormals(std::span<const PaintRegion> regions,
                                       std::span<const SurfaceNormal> normals, int width,
                                       int height) {
    // Every defined normal starts the search, those off the face included, but only face pixels
    // are filled. The queue is first in, first out, so pixels fill in order of their step
    // distance; a filled pixel counts as defined and is never queued twice. Face pixels that no
    // normal reaches stay undefined.
    std::vector<SurfaceNormal> spread(normals.begin(), normals.end());
    std::deque<std::size_t> front;
    for (std::size_t i = 0; i < spread.size(); ++i)
        if (Defined(spread[i])) front.push_back(i);
    while (!front.empty()) {
        const std::size_t i = front.front();
        front.pop_front();
        const int column = static_cast<int>(i % width), row = static_cast<int>(i / width);
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int c = column + dc, r = row + dr;
                if (c < 0 || r < 0 || c >= width || r >= height) continue;
                const std::size_t j = static_cast<std::size_t>(r) * width + c;
                if (Defined(spread[j]) || !OnFace(regions[j])) continue;
                spread[j] = spread[i];
                front.push_back(j);
            }
    }
    return spread;
}

// A Gaussian of deviation sigma, zero beyond the picture, as repeated boxes.
cv::Mat1f Blurred(const cv::Mat1f& values, double sigma) {
    // A box of width w has variance (w * w - 1) / 12 and the variances of the passes add up, which
    // gives this width. Sigma 10 gives sqrt(401), rounded to 20, then made odd, 21, so that the
    // box stays centred on its pixel.
    int box = static_cast<int>(std::lround(std::sqrt(12 * sigma * sigma / kBoxPasses + 1)));
    box += box % 2 == 0;
    cv::Mat1f out = values.clone();
    for (int pass = 0; pass < kBoxPasses; ++pass)
        cv::blur(out, out, cv::Size(box, box), cv::Point(-1, -1), cv::BORDER_CONSTANT);
    return out;
}

// Each region's light factor: its median luminance over its own luminance
// blurred within it.
void TakeOutSlowLight(std::vector<double>& gain, std::span<const PaintRegion> regions,
                      const std::vector<double>& luminance, int width, int height,
                      const OwnColourOptions& options) {
    // The blur is a share of the picture's longer side, so the result does not depend on
    // resolution.
    const double sigma = options.regionBlur * std::max(width, height);
    for (const PaintRegion region :
         {PaintRegion::Hair, PaintRegion::Clothes, PaintRegion::Background}) {
        // A mask of the region and its luminance, zero elsewhere. Both are blurred alike, so
        // dividing one by the other gives a mean over the region's own pixels: neighbouring
        // regions and the picture's border do not darken it.
        cv::Mat1f inside(height, width, 0.0f), lit(height, width, 0.0f);
        std::vector<double> values;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (regions[i] != region) continue;
            inside.ptr<float>()[i] = 1;
            lit.ptr<float>()[i] = static_cast<float>(luminance[i]);
            values.push_back(luminance[i]);
        }
        if (values.empty()) continue;
        const double median = Median(std::move(values));
        const cv::Mat1f coverage = Blurred(inside, sigma), around = Blurred(lit, sigma);
        for (std::size_t i = 0; i < regions.size(); ++i) {
            if (regions[i] != region) continue;
            const double cover = coverage.ptr<float>()[i];
            const double local = cover > kLeastCoverage ? around.ptr<float>()[i] / cover : 0;
            // Without enough coverage or any light around it, the pixel keeps its factor of 1.
            if (local <= 0) continue;
            // With a median of 0.2 and a local mean of 0.4 the factor is 0.5. The largest gain
            // must be at least 1, or the clamp's bounds would cross.
            gain[i] = std::clamp(median / local, 1 / options.largestRegionGain,
                                 options.largestRegionGain);
        }
    }
}

// The face's factor: the inverse of its shading, held above the floor,
// scaled so that the skin's median luminance stays. False when the light
// gives the face no positive shading.
bool TakeOutFaceShading(std::vector<double>& gain, std::span<const PaintRegion> regions,
                        std::span<const SurfaceNormal> normals, const FaceLight& light,
                        const std::vector<double>& luminance, int width, int height,
                        double floorShare) {
    const std::vector<SurfaceNormal> spread = FaceNormals(regions, normals, width, height);
    std::vector<double> shading(regions.size(), 0);
    std::vector<double> skinShading, faceShading;
    // Skin shading is gathered apart from the other features because it sets the reference; the
    // features stand in only when no skin pixel has a normal.
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (!OnFace(regions[i]) || !Defined(spread[i])) continue;
        shading[i] = light.Shading(spread[i]);
        (regions[i] == PaintRegion::Skin ? skinShading : faceShading).push_back(shading[i]);
    }
    const bool skinKnown = !skinShading.empty();
    const double medianShading = Median(skinKnown ? skinShading : faceShading);
    // Written as a negation so that NaN is refused too.
    if (!(medianShading > 0)) return false;
    const double floor = floorShare * medianShading;

    std::vector<double> before, after;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (!OnFace(regions[i]) || !Defined(spread[i])) continue;
        gain[i] = Unshaded(1, shading[i], floor);
        // The same pixels are measured before and after, so that the two medians can be compared.
        if (regions[i] == PaintRegion::Skin || !skinKnown) {
            before.push_back(luminance[i]);
            after.push_back(luminance[i] * gain[i]);
        }
    }
    const double medianAfter = Median(after);
    // If the median rises from 0.3 to 0.6, the scale of 0.5 brings it back. When the median
    // afterwards is zero there is nothing to divide by, and the median shading serves as the
    // scale.
    const double scale = medianAfter > 0 ? Median(before) / medianAfter : medianShading;
    for (std::size_t i = 0; i < regions.size(); ++i)
        if (OnFace(regions[i]) && Defined(spread[i])) gain[i] *= scale;
    return true;
}

}  // namespace

FacePicture OwnColours(const FacePicture& photo, std::span<const PaintRegion> regions,
                       std::span<const SurfaceNormal> normals, const FaceLight& light,
                       const OwnColourOptions& options) {
    const std::size_t size = static_cast<std::size_t>(photo.width) * photo.height;
    // Later loops index regions and normals by the photo's pixels, so the sizes must match. Empty
    // normals are allowed and return the photo as it is.
    if (regions.size() != size || (!normals.empty() && normals.size() != size))
        throw std::invalid_argument("the own colours' regions or normals differ from the picture");
    if (normals.empty() || size == 0) return photo;

    const std::array<double, 256>& decode = DecodeTable();
    std::vector<double> luminance(size);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t* rgb = &photo.rgb[3 * i];
        luminance[i] = kRed * decode[rgb[0]] + kGreen * decode[rgb[1]] + kBlue * decode[rgb[2]];
    }
    std::vector<double> gain(size, 1);
    if (!TakeOutFaceShading(gain, regions, normals, light, luminance, photo.width, photo.height,
                            options.shadingFloor))
        return photo;
    TakeOutSlowLight(gain, regions, luminance, photo.width, photo.height, options);

    FacePicture own = photo;
    for (std::size_t i = 0; i < size; ++i) {
        // Skipped pixels keep their exact bytes.
        if (gain[i] == 1) continue;
        for (int channel = 0; channel < 3; ++channel) {
            std::uint8_t& value = own.rgb[3 * i + channel];
            // All three channels share the factor in linear light, which keeps their ratios unless
            // one saturates: a byte of 255 with factor 2 stays 255.
            value = Encoded(decode[value] * gain[i]);
        }
    }
    return own;
}
