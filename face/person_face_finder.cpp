#include "face/person_face_finder.h"

#include <algorithm>
#include <vector>

#include "face/face_crop.h"
#include "face/face_layout.h"
#include "face/face_mesh.h"
#include "face/face_mesh_network.h"
#include "face/face_warp.h"
#include "face/mean_face.h"

namespace {

// The crop's side over the face mesh's box, as the network was trained on.
constexpr double kCropScale = 1.5;
// Rounds of crop and network: the second from the first's own mesh.
constexpr int kRounds = 2;

// The mean face placed on the picture by the similarity that fits its
// landmarks to the ones found: where the first crop expects the face.
std::vector<BitmapPoint> MeanFaceOn(const Landmarks& landmarks) {
    std::vector<mean_face::FrontalPoint> from;
    for (int i = 0; i < kLandmarkCount; ++i) from.push_back(mean_face::Landmark(i));
    const FaceWarp warp(from, landmarks);
    std::vector<BitmapPoint> points;
    for (const mean_face::MeshPoint& p : FaceMesh::Mean().Points())
        points.push_back(warp.Similar({p.x, p.y}));
    return points;
}

FaceCrop CropOf(const std::vector<BitmapPoint>& face) {
    return CropAround(face, face[face_layout::kMeshLeftEyeOuter],
                      face[face_layout::kMeshRightEyeOuter], kCropScale, kFaceMeshInputSize);
}

// The mean face's landmarks stretched, each axis alone, from their own box
// onto the detector's (the mesh's y up, the picture's down).
Landmarks MeanLandmarksIn(const FaceBox& box) {
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (int i = 0; i < kLandmarkCount; ++i) {
        const mean_face::FrontalPoint p = mean_face::Landmark(i);
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    Landmarks landmarks;
    for (int i = 0; i < kLandmarkCount; ++i) {
        const mean_face::FrontalPoint p = mean_face::Landmark(i);
        landmarks[i] = {box.left + (p.x - left) / (right - left) * (box.right - box.left),
                        box.top + (top - p.y) / (top - bottom) * (box.bottom - box.top)};
    }
    return landmarks;
}

}  // namespace

std::optional<PersonFace> FindPersonFace(FaceMeshNetwork& network, const FacePicture& picture,
                                         const FaceBox& box) {
    if (!(box.right > box.left && box.bottom > box.top)) return std::nullopt;
    return FindPersonFace(network, picture, MeanLandmarksIn(box));
}

std::optional<PersonFace> FindPersonFace(FaceMeshNetwork& network, const FacePicture& picture,
                                         const Landmarks& landmarks) {
    std::vector<BitmapPoint> face = MeanFaceOn(landmarks);
    std::vector<PlacedPoint> placed(face.size());
    for (int round = 0; round < kRounds; ++round) {
        const FaceCrop crop = CropOf(face);
        const FaceMeshOutput found = network.Run(crop.Cut(picture).data());
        if (found.presence < kLeastFacePresence) return std::nullopt;
        for (std::size_t i = 0; i < face.size(); ++i) {
            const auto& p = found.points[i];
            face[i] = crop.ToPicture(p.x, p.y);
            // The network's depth grows away from the viewer.
            placed[i] = {face[i].x, face[i].y, -p.z * crop.Scale()};
        }
    }
    return PersonFaceOf(placed);
}
