#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "face/face_depths.h"
#include "face/face_mesh_network.h"
#include "face/key_points.h"
#include "face/person_mesh.h"
#include "model/relief_view.h"

// Why the landmark model cannot be used.
// Unusable: the load failed otherwise (memory, the detector); the error's
// detail says how.
enum class ModelProblem { Missing, Damaged, Unusable };

class LandmarkModelError : public std::runtime_error {
public:
    LandmarkModelError(ModelProblem problem, const std::string& path,
                       const std::string& detail = {});
    ModelProblem Problem() const { return problem_; }
    const std::string& Path() const { return path_; }

private:
    ModelProblem problem_;
    std::string path_;
};

// The landmark model's file: $VORNEL_FACE_MODEL when set, else the one of
// Debian's libdlib-data.
std::string LandmarkModelPath();

// A face found on a picture: its 68 landmarks and, when the face-mesh
// network is at hand and sees a face there, this person's own face.
struct FoundFace {
    Landmarks landmarks{};
    std::optional<PersonFace> person;

    // What the relief is shaped by: this person's mesh placed by its key
    // points, or without one the mean face fitted to the landmarks.
    FaceGuide Guide() const;
};

// Finds the face on a face bitmap: the largest face the frontal face
// detector finds, its 68 landmarks by a shape predictor, and this person's
// own face by the face-mesh network (face/person_face_finder.h). Building it
// loads the models (about 0.75 s): build it once, away from the window's
// thread. Find is not to be called from two threads at once.
class LandmarkFinder {
public:
    // Throws LandmarkModelError for a missing or damaged landmark model. A
    // face-mesh network that cannot be used leaves the finder without it
    // (MeshProblem() says why): faces are then the mean face's.
    explicit LandmarkFinder(const std::string& modelPath,
                            const std::string& meshModelPath = FaceMeshModelPath());
    ~LandmarkFinder();
    LandmarkFinder(const LandmarkFinder&) = delete;
    LandmarkFinder& operator=(const LandmarkFinder&) = delete;

    // The largest face on the relief's photograph (its colours when it has
    // none), looked for at the bitmap's size, then enlarged 2x and 4x.
    // Nothing when no face is found.
    std::optional<FoundFace> Find(const ReliefView& relief);

    // Why the face-mesh network is not at hand (English), or nothing.
    const std::optional<std::string>& MeshProblem() const { return meshProblem_; }

private:
    struct Model;
    std::unique_ptr<Model> model_;
    std::unique_ptr<FaceMeshNetwork> network_;
    std::optional<std::string> meshProblem_;
};
