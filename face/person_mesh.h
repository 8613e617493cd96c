#pragma once

#include <memory>
#include <span>

#include "face/face_mesh.h"
#include "face/key_points.h"

// A point of the mesh's layout as the face-mesh network placed it on the
// picture: x to the right and y down in pixels (a pixel's centre at whole
// numbers), z towards the viewer in the same pixels.
struct PlacedPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// This person's face: its mesh in the mean face's frame, and where its six
// key points lie on the picture.
struct PersonFace {
    std::shared_ptr<const FaceMesh> mesh;
    KeyPoints keys{};
};

// The share of the network's own departure in depth from the mean face that
// the person's mesh keeps. The network places a face well but its depth
// tells little of the person's own (on rendered faces of known shape its
// departure hardly correlates with the true one), so its depth is drawn
// towards the mean face's: on those faces, with the shading's detail on top,
// the likeness was best with about half of it kept (gain -0.18 with all of
// it, -0.14 with 0.6, -0.15 with none, the person's own departure followed
// less and less below 0.6).
inline constexpr double kNetworkDepthShare = 0.6;

// Brings the network's points (face_layout::kMeshPointCount of them) into the
// mean face's frame by the similarity (scale, turn, shift; y turned up) that
// carries them, seen from the front, best onto the mean face's; z is scaled
// alike, so the face keeps its true proportions, shifted so its mean depth is
// the mean face's, and then drawn towards the mean face's depth at each
// point, keeping kNetworkDepthShare of its departure from it. Warped by its key points onto `keys`,
// the mesh lands where the network placed it.
PersonFace PersonFaceOf(std::span<const PlacedPoint> placed);
