#include "face/face_depths.h"

#include <algorithm>
#include <cmath>

#include "face/face_layout.h"
#include "face/face_order.h"
#include "face/face_warp.h"
#include "face/head_form.h"
#include "face/mean_face.h"
#include "face/mesh_raster.h"
#include "face/person_cut.h"
#include "face/person_head.h"
#include "face/person_outline.h"
#include "face/person_reading.h"
#include "face/photo_detail.h"
#include "face/relief_smoothing.h"
#include "model/face_model.h"

namespace {

// The landmark layout's inner mouth corners lie on the outer ones in most
// pictures but not on the mesh: fitting both would fold the lips.
constexpr int kInnerMouthCorners[] = {face_layout::kInnerMouthLeft, face_layout::kInnerMouthRight};

// The finished relief is blurred over this much of the face (a Gaussian's
// sigma): it rounds off the mean mesh's creases finer than a relief of a
// hundred points can show, and the seam between face and head.
constexpr double kSmoothingCm = 0.25;

// The face and the head around it are blended over this much on either side
// of their seam (a Gaussian's sigma), so the one runs into the other.
constexpr double kSeamCm = 0.6;

// The average face fills this share of the picture's height or width.
constexpr double kAverageFaceShare = 0.7;

FaceWarp SixPointWarp(const FaceMesh& face, const KeyPoints& keys) {
    std::vector<mean_face::FrontalPoint> from;
    for (int i = 0; i < kKeyPointCount; ++i) from.push_back(face.KeyPosition(i));
    return FaceWarp(from, keys);
}

KeyPoints KeysOf(const FaceGuide& guide) {
    return guide.landmarks && !guide.mesh ? KeyPointsOf(*guide.landmarks) : guide.keys;
}

}  // namespace

// The warp through all fitted points, or the six key points alone where the
// landmarks would fold the face; throws FaceFoldError when even these do.
// A person's own face mesh is placed by its key points alone: where the
// network put them it lands as it found the face, and a moved marker bends it.
FaceWarp FacePlacing(const FaceGuide& guide) {
    const KeyPoints keys = KeysOf(guide);
    CheckFaceOrder(keys);
    if (guide.landmarks && !guide.mesh) {
        std::vector<mean_face::FrontalPoint> from;
        std::vector<BitmapPoint> to;
        for (int i = 0; i < kLandmarkCount; ++i) {
            if (std::ranges::find(kInnerMouthCorners, i) != std::end(kInnerMouthCorners)) continue;
            from.push_back(mean_face::Landmark(i));
            to.push_back((*guide.landmarks)[i]);
        }
        FaceWarp warp(from, to);
        if (!Folds(warp, FaceMesh::Mean())) return warp;
    }
    FaceWarp warp = SixPointWarp(guide.Face(), keys);
    CheckNoFold(warp, guide.Face(), keys);
    return warp;
}

namespace {

// The photograph's light and dark beyond the face (hair, clothes, up to
// kDetailShareOfHeight of the relief's height) fade in
// over kDetailRampShare of the relief's height above the background, so that
// they never dig below 0, and out towards the face over this much beyond its
// edge, where the face's own forms come from its shading; and around the nose
// tip, which stays the highest point, between these distances.
// The face's own forms never rise closer than this below its nose tip.
constexpr double kFormsBelowNoseCm = 0.5;
constexpr double kDetailRampShare = 0.15;
constexpr double kFaceEdgeCm = 0.6;
constexpr double kNoseCalmCm = 1.0;
constexpr double kNoseDetailCm = 2.5;

double SmoothStep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Adds the photograph's light and dark to the relief (rows top first) within
// the head's outline and off the face; the blur's fringe beyond the outline
// stays as it is.
void AddDetail(std::vector<double>& grid, const HeadOutline& outline, const FaceWarp& warp,
               const FaceMesh& face, const std::vector<bool>& onFace, const PhotoGuide& photo) {
    const int width = outline.width, height = outline.height;
    if (photo.detailAmount <= 0 || photo.detail.size() != grid.size()) return;
    const double reliefHeight = *std::ranges::max_element(grid);
    if (reliefHeight <= 0) return;
    const double amplitude = photo.detailAmount * kDetailShareOfHeight * reliefHeight;
    // 1 on the face, falling to 0 over its edge's width beyond it.
    std::vector<double> face01(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) face01[i] = onFace[i] ? 1.0 : 0.0;
    BlurDefined(face01, width, height, kFaceEdgeCm * warp.Scale());
    const BitmapPoint nose = warp(face.KeyPosition(static_cast<int>(KeyPoint::NoseTip)));
    const double calm = kNoseCalmCm * warp.Scale(), full = kNoseDetailCm * warp.Scale();
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width + column;
            if (outline.inside[i] <= 0) continue;
            // Beyond the calm's reach (most points) the square root is not needed.
            const double dx = column - nose.x, dy = row - nose.y;
            const double nearNose = dx * dx + dy * dy >= full * full
                                        ? 1.0
                                        : SmoothStep((std::hypot(dx, dy) - calm) / (full - calm));
            const double offFace = onFace[i] ? 0.0 : SmoothStep(1 - 2 * face01[i]);
            const double weight =
                SmoothStep(grid[i] / (kDetailRampShare * reliefHeight)) * nearNose * offFace;
            grid[i] += amplitude * weight * photo.detail[i];
        }
}

}  // namespace

PhotoGuide ReadPhoto(const FacePicture& picture, const FaceGuide& guide, ReliefOutline outline,
                     double detailAmount) {
    PhotoGuide photo;
    if (outline == ReliefOutline::Person) {
        photo.placed.emplace(guide, FacePlacing(guide));
        // Without the network, or where it sees no person around the face,
        // the colours are cut around the face as placed.
        photo.person = FindPersonOutline(picture, KeysOf(guide));
        if (!photo.person) photo.person = CutPersonOutline(picture, photo.placed->second);
    }
    if (detailAmount > 0) {
        photo.detail = PhotoDetail(picture);
        photo.detailAmount = detailAmount;
        const FaceWarp placing = photo.placed ? photo.placed->second : FacePlacing(guide);
        photo.reading = std::make_shared<const PersonReading>(
            ReadPerson(picture, guide, placing, photo.person));
    }
    return photo;
}

double FacePixelsPerCm(const FaceGuide& guide, const FaceWarp& placing) {
    return guide.mesh ? placing.Scale() : EyeDistance(KeysOf(guide)) / mean_face::kEyeDistanceCm;
}

std::vector<float> FaceDepths(int width, int height, const FaceGuide& guide, double depthRatio,
                              const PhotoGuide& photo) {
    const bool placed = photo.placed && photo.placed->first == guide;
    const FaceWarp warp = placed ? photo.placed->second : FacePlacing(guide);
    const FaceMesh& face = guide.Face();
    const double unit = depthRatio * FacePixelsPerCm(guide, warp);
    const double base = face.LowestZ() - kBackBehindMeshCm;

    // The face's own forms its shading tells, read under the placing of the
    // face it was read for (same mesh) and carried with the mesh from there.
    std::vector<double> formsCm;
    CarriedDepth carried;
    const PersonReading* reading = photo.reading.get();
    if (reading != nullptr && photo.detailAmount > 0 && reading->width == width &&
        reading->height == height) {
        formsCm.resize(reading->shading.departure.size());
        for (std::size_t i = 0; i < formsCm.size(); ++i)
            formsCm[i] = reading->shading.departure[i] / reading->pxPerCm;
        // The nose tip stays the face's highest point.
        carried = {&reading->placing,
                   formsCm,
                   width,
                   height,
                   photo.detailAmount,
                   face.Point(face_layout::kMeshNoseTip).z - kFormsBelowNoseCm,
                   kFormsBelowNoseCm};
    }
    std::vector<double> grid = RasterizeFace(warp, face, width, height, unit, base, &carried);
    std::vector<bool> onFace(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) onFace[i] = !std::isnan(grid[i]);
    const bool personFits =
        photo.person && photo.person->width == width && photo.person->height == height;
    const HeadOutline outline = personFits ? PersonOutlineField(*photo.person)
                                           : EllipseOutline(warp, width, height);
    FillHead(grid, outline, warp.Scale(), unit);
    if (personFits) SettlePersonHead(grid, onFace, width, height, warp);
    SmoothSeam(grid, onFace, width, height, kSeamCm * warp.Scale());
    BlurDefined(grid, width, height, kSmoothingCm * warp.Scale());
    AddDetail(grid, outline, warp, face, onFace, photo);

    std::vector<float> depths(grid.size());
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            depths[face_model::IndexOf(column, row, width, height)] =
                static_cast<float>(grid[static_cast<std::size_t>(row) * width + column]);
    return depths;
}

KeyPoints AverageKeyPoints(int width, int height) {
    using namespace face_layout;
    const double faceHeightCm = kMeanForeheadCm - kMeanChinCm;
    const double pxPerCm =
        kAverageFaceShare * std::min(height / faceHeightCm, width / kMeanFaceWidthCm);
    const double middleCm = (kMeanForeheadCm + kMeanChinCm) / 2;
    KeyPoints points;
    for (int i = 0; i < kKeyPointCount; ++i) {
        const mean_face::FrontalPoint m = FaceMesh::Mean().KeyPosition(i);
        points[i] = {(width - 1) / 2.0 + m.x * pxPerCm,
                     (height - 1) / 2.0 - (m.y - middleCm) * pxPerCm};
    }
    return points;
}
