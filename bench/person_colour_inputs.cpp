#include "bench/person_colour_inputs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "face/face_warp.h"
#include "face/mean_face.h"
#include "face/mesh_raster.h"
#include "face/person_outline.h"
#include "face/shading_depth.h"

namespace {

// The face's back behind the mesh's lowest point, as the face relief has it.
constexpr double kBackBehindMeshCm = 1.5;
// The inner mouth's corners fold the warp on a smile: left out of it.
constexpr int kInnerMouthCorners[] = {60, 64};

}  // namespace

PersonColourInputs ReadPersonColourInputs(const FacePicture& picture, const Landmarks& landmarks) {
    std::vector<mean_face::FrontalPoint> from;
    std::vector<BitmapPoint> to;
    for (int i = 0; i < kLandmarkCount; ++i) {
        if (std::ranges::find(kInnerMouthCorners, i) != std::end(kInnerMouthCorners)) continue;
        from.push_back(mean_face::Landmark(i));
        to.push_back(landmarks[i]);
    }
    const FaceWarp warp(from, to);
    const int width = picture.width, height = picture.height;
    const double unit = EyeDistance(KeyPointsOf(landmarks)) / mean_face::kEyeDistanceCm;

    PersonColourInputs out;
    ShadingInputs shading;
    shading.width = width;
    shading.height = height;
    shading.reference =
        RasterizeFace(warp, width, height, unit, mean_face::LowestZ() - kBackBehindMeshCm);
    shading.luminance = LinearLuminance(picture);

    out.regions.width = width;
    out.regions.height = height;
    out.regions.landmarks = landmarks;
    out.regions.face.resize(shading.reference.size());
    for (std::size_t i = 0; i < shading.reference.size(); ++i)
        out.regions.face[i] = !std::isnan(shading.reference[i]);
    if (const std::optional<PixelMask> person = FindPersonOutline(picture, warp))
        out.regions.person = person->inside;

    // The features known from the landmarks alone are painted for the solve.
    const std::vector<PaintRegion> first = PersonRegions(out.regions);
    shading.skin.resize(first.size());
    shading.painted.resize(first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        shading.skin[i] = first[i] == PaintRegion::Skin && out.regions.face[i] != 0;
        shading.painted[i] = IsFeature(first[i]) || first[i] == PaintRegion::FaceDetail;
    }
    const ShadingRelief solved = SolveShadingDepth(shading);
    out.light = solved.light;
    out.normals = NormalsOf(shading.reference, width, height);

    std::vector<double> brightness(shading.luminance.size());
    for (std::size_t i = 0; i < brightness.size(); ++i)
        brightness[i] = shading.luminance[i] / std::max(solved.skinMedian, 1e-9);
    out.regions.dark = FitLight(out.normals, brightness, out.regions.face).dark;
    const ShadingOptions solve;
    for (std::size_t i = 0; i < brightness.size(); ++i)
        out.regions.dark[i] = out.regions.dark[i] != 0 &&
                              brightness[i] < solve.paintedShare * out.light.Shading(out.normals[i]);
    return out;
}
