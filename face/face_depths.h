#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "face/face_mesh.h"
#include "face/face_picture.h"
#include "face/face_warp.h"
#include "face/key_points.h"

// The depth ratio R: 1 gives a real face's proportions.
inline constexpr double kDefaultDepthRatio = 0.35;
inline constexpr double kMinDepthRatio = 0.05;
inline constexpr double kMaxDepthRatio = 1.0;

// Which face is warped and what it is fitted to: this person's face mesh
// (found by the face-mesh network) or, without one, the mean face; the six
// key points; and, for the mean face, all 68 landmarks while they are as
// found (none of the key points moved since).
struct FaceGuide {
    FaceGuide() = default;
    FaceGuide(const KeyPoints& keys, std::optional<Landmarks> landmarks = std::nullopt,
              std::shared_ptr<const FaceMesh> mesh = nullptr)
        : keys(keys), landmarks(std::move(landmarks)), mesh(std::move(mesh)) {}

    KeyPoints keys{};
    std::optional<Landmarks> landmarks;
    std::shared_ptr<const FaceMesh> mesh;

    const FaceMesh& Face() const { return mesh ? *mesh : FaceMesh::Mean(); }
    friend bool operator==(const FaceGuide&, const FaceGuide&) = default;
};

// Which outline the head form rises within: the person's own, found in the
// photograph, or an oval of a head's proportions around the face.
enum class ReliefOutline { Person, Oval };

struct PersonReading;

// The face's back lies this far behind its mesh's lowest point (its sides by
// the ears), so that the face's edge stands above the background and the
// head can round off beyond it.
inline constexpr double kBackBehindMeshCm = 1.5;

// The face's scale on the picture, pixels per centimetre of its mesh: a
// person's own mesh at its placing's scale (true proportions), the mean face
// by the eyes' distance.
double FacePixelsPerCm(const FaceGuide& guide, const FaceWarp& placing);

// What the photograph gives the relief beyond the face's place.
struct PhotoGuide {
    // The person's outline; none: the oval head.
    std::optional<PixelMask> person;
    // How much of the face's own forms that the photograph's shading tells
    // to add (0 ... 1), read once for the picture (face/person_reading.h);
    // beyond the face, the photograph's light and dark (PhotoDetail, rows
    // top first), weaker. Empty: none.
    std::shared_ptr<const PersonReading> reading;
    std::vector<double> detail;
    double detailAmount = 0;
    // The face's placing the outline was found with, and the guide it is of:
    // the relief of the same guide takes it instead of solving it again.
    std::optional<std::pair<FaceGuide, FaceWarp>> placed;
};

// Reads the photograph for the face the guide places: the person's outline
// when asked for (none when the person could not be told from the
// background), and its detail when the amount is above 0. Throws
// std::invalid_argument when the guide's points make no warp.
PhotoGuide ReadPhoto(const FacePicture& picture, const FaceGuide& guide, ReliefOutline outline,
                     double detailAmount);

// The face relief of a W x H picture, one depth per point in the model's
// order (bottom row first): the mean face warped onto the guide, its depth
// R x (z - base) x eye distance / 6.30 cm; around it the head rounded on
// within the person's outline, or without one within an oval under hair and
// forehead (the picture's corners then always 0), falling softly to the
// background's 0. The photograph's detail rises on the smoothed relief by up
// to amount x a tenth of its height, fading towards the outline and at the
// nose tip. Where the 68 landmarks would fold the mean face, the six key
// points alone guide it. Throws FaceFoldError (face/face_order.h) when the
// key points are out of a face's order or fold it, std::invalid_argument
// when they make no warp.
std::vector<float> FaceDepths(int width, int height, const FaceGuide& guide, double depthRatio,
                              const PhotoGuide& photo = {});

// Where the six key points of the average face lie when it is placed in the
// middle of a W x H picture at a typical size: the markers' start when no
// face was found.
KeyPoints AverageKeyPoints(int width, int height);
