#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "face/landmark_finder.h"

// Loads the landmark model on a thread of its own, so that the window (or a
// command opening its input meanwhile) goes on. Loaded once; later requests
// get the same finder.
class LandmarkModelLoader {
public:
    explicit LandmarkModelLoader(std::string modelPath = LandmarkModelPath());
    // With its own way of building the finder from the model's path.
    using Build = std::function<std::unique_ptr<LandmarkFinder>(const std::string&)>;
    LandmarkModelLoader(std::string modelPath, Build build);
    ~LandmarkModelLoader();  // waits for a load under way
    LandmarkModelLoader(const LandmarkModelLoader&) = delete;
    LandmarkModelLoader& operator=(const LandmarkModelLoader&) = delete;

    // Begins loading unless begun already.
    void Start();
    // Whether the load has ended, well or not.
    bool Ready() const { return ready_.load(std::memory_order_acquire); }
    // Starts if need be and waits for the end of the load. The finder, or
    // nullptr when the model cannot be used (then Problem() says why).
    LandmarkFinder* Wait();
    // After the end of a failed load; every failure of the load is one of these.
    const std::optional<LandmarkModelError>& Problem() const { return problem_; }
    const std::string& ModelPath() const { return modelPath_; }

    // The program's one loader, for the model $VORNEL_FACE_MODEL names as the
    // first use finds it.
    static LandmarkModelLoader& Shared();

private:
    void Load();

    std::string modelPath_;
    Build build_;
    std::once_flag started_;
    std::mutex joining_;
    std::thread thread_;
    std::atomic<bool> ready_{false};
    std::unique_ptr<LandmarkFinder> finder_;
    std::optional<LandmarkModelError> problem_;
};
