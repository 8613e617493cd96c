#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "face/key_points.h"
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

// Finds the 68 face landmarks on a face bitmap with a frontal face detector
// and a shape predictor. Building it loads the model (about 0.75 s): build it
// once, away from the window's thread. Find is not to be called from two
// threads at once.
class LandmarkFinder {
public:
    // Throws LandmarkModelError for a missing or damaged model file.
    explicit LandmarkFinder(const std::string& modelPath);
    ~LandmarkFinder();
    LandmarkFinder(const LandmarkFinder&) = delete;
    LandmarkFinder& operator=(const LandmarkFinder&) = delete;

    // The landmarks of the largest face on the relief's photograph (its
    // colours when it has none), looked for at the bitmap's size, then
    // enlarged 2x and 4x. Nothing when no face is found.
    std::optional<Landmarks> Find(const ReliefView& relief);

private:
    struct Model;
    std::unique_ptr<Model> model_;
};
