#include "face/landmark_model_loader.h"

#include <exception>
#include <utility>

LandmarkModelLoader::LandmarkModelLoader(std::string modelPath)
    : LandmarkModelLoader(std::move(modelPath), [](const std::string& path) {
          return std::make_unique<LandmarkFinder>(path);
      }) {}

LandmarkModelLoader::LandmarkModelLoader(std::string modelPath, Build build)
    : modelPath_(std::move(modelPath)), build_(std::move(build)) {}

LandmarkModelLoader::~LandmarkModelLoader() {
    if (thread_.joinable()) thread_.join();
}

void LandmarkModelLoader::Start() {
    std::call_once(started_, [this] { thread_ = std::thread([this] { Load(); }); });
}

LandmarkFinder* LandmarkModelLoader::Wait() {
    Start();
    // Joined once; every later call finds the thread ended.
    {
        const std::lock_guard lock(joining_);
        if (thread_.joinable()) thread_.join();
    }
    return finder_.get();
}

void LandmarkModelLoader::Load() {
    try {
        finder_ = build_(modelPath_);
    } catch (const LandmarkModelError& error) {
        problem_ = error;
    } catch (const std::exception& error) {
        // Whatever else the load meets (memory, the detector's own data) is
        // the model's problem too; nothing may leave the loading thread.
        problem_ = LandmarkModelError(ModelProblem::Unusable, modelPath_, error.what());
    } catch (...) {
        problem_ = LandmarkModelError(ModelProblem::Unusable, modelPath_, "unknown failure");
    }
    ready_.store(true, std::memory_order_release);
}

LandmarkModelLoader& LandmarkModelLoader::Shared() {
    static LandmarkModelLoader loader;
    return loader;
}
