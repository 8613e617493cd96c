#include "face/landmark_model_loader.h"

#include <utility>

LandmarkModelLoader::LandmarkModelLoader(std::string modelPath)
    : modelPath_(std::move(modelPath)) {}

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
        finder_ = std::make_unique<LandmarkFinder>(modelPath_);
    } catch (const LandmarkModelError& error) {
        problem_ = error;
    }
    ready_.store(true, std::memory_order_release);
}

LandmarkModelLoader& LandmarkModelLoader::Shared() {
    static LandmarkModelLoader loader;
    return loader;
}
