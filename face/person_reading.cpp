#include "face/person_reading.h"

#include <algorithm>
#include <cmath>

#include "face/face_layout.h"
#include "face/mesh_raster.h"
#include "face/person_regions.h"

namespace {

// The solve's weights for a face mesh placed by the network: smoother than
// for the average face (its departure is the person's own forms, not the
// average face's misplacing), chosen on the faces of known shape.
const ShadingOptions kFaceShading = [] {
    ShadingOptions options;
    options.smoothness = 4.0;
    return options;
}();

}  // namespace

Landmarks PlacedLandmarks(const FaceMesh& face, const FaceWarp& warp) {
    Landmarks landmarks;
    for (int i = 0; i < kLandmarkCount; ++i) {
        const mean_face::MeshPoint& a = face.Point(face_layout::kMeshLandmarks[i][0]);
        const mean_face::MeshPoint& b = face.Point(face_layout::kMeshLandmarks[i][1]);
        landmarks[i] = warp({(a.x + b.x) / 2, (a.y + b.y) / 2});
    }
    return landmarks;
}

PersonReading ReadPerson(const FacePicture& picture, const FaceGuide& guide,
                         const FaceWarp& placing, const std::optional<PixelMask>& person,
                         PersonReadingFor use) {
    const int width = picture.width, height = picture.height;
    const FaceMesh& face = guide.Face();
    PersonReading reading{placing, FacePixelsPerCm(guide, placing), width, height, {}, {}, {}, {},
                          {}};
    reading.reference = RasterizeFace(placing, face, width, height, reading.pxPerCm,
                                      face.LowestZ() - kBackBehindMeshCm);
    reading.normals = NormalsOf(reading.reference, width, height);

    RegionInputs& regions = reading.regionInputs;
    regions.width = width;
    regions.height = height;
    regions.landmarks =
        guide.landmarks && !guide.mesh ? *guide.landmarks : PlacedLandmarks(face, placing);
    regions.face.resize(reading.reference.size());
    for (std::size_t i = 0; i < reading.reference.size(); ++i)
        regions.face[i] = !std::isnan(reading.reference[i]);
    if (person && person->width == width && person->height == height)
        regions.person = person->inside;

    // The features the landmarks tell are painted for the solve; the skin's
    // shading tells the shape.
    const std::vector<PaintRegion> features = PersonRegions(regions);
    ShadingInputs inputs{width, height, reading.reference, LinearLuminance(picture), {}, {}};
    inputs.skin.resize(features.size());
    inputs.painted.resize(features.size());
    for (std::size_t i = 0; i < features.size(); ++i) {
        inputs.skin[i] = features[i] == PaintRegion::Skin && regions.face[i] != 0;
        inputs.painted[i] = IsFeature(features[i]) || features[i] == PaintRegion::FaceDetail;
    }
    ShadingOptions shading = kFaceShading;
    if (use == PersonReadingFor::Colours) shading.rounds = 0;
    reading.shading = SolveShadingDepth(inputs, shading);

    // Glasses frames and lashes: far darker than the light's shading there.
    const ShadingOptions solve;
    const double median = std::max(reading.shading.skinMedian, 1e-9);
    regions.dark.assign(features.size(), 0);
    for (std::size_t i = 0; i < features.size(); ++i)
        regions.dark[i] =
            regions.face[i] != 0 && !std::isnan(reading.normals[i].x) &&
            inputs.luminance[i] / median <
                solve.paintedShare * reading.shading.light.Shading(reading.normals[i]);
    reading.regions = PersonRegions(regions, RegionUse::Painting);
    return reading;
}
