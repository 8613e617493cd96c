#include "history/depth_changes.h"

#include <bit>
#include <utility>

namespace {

// Bits, not values: -0 and 0 differ in a model file, and NaN equals nothing.
bool Differs(float was, float now) {
    return std::bit_cast<std::uint32_t>(was) != std::bit_cast<std::uint32_t>(now);
}

}  // namespace

void DepthChanges::ExchangeWith(std::span<float> depths) {
    std::size_t next = 0;
    for (const Run& run : runs_)
        for (int k = 0; k < run.count; ++k) std::swap(depths[run.first + k], depths_[next++]);
}

std::size_t DepthChanges::Bytes() const {
    return sizeof *this + runs_.capacity() * sizeof(Run) + depths_.capacity() * sizeof(float);
}

DepthRecorder::DepthRecorder() : taken_(std::make_unique<float[]>(face_model::kMaxPoints)) {
    runs_.reserve(face_model::kMaxPoints);
    depths_.reserve(face_model::kMaxPoints);
}

void DepthRecorder::Take(std::span<const FacePoint> points) {
    count_ = static_cast<int>(points.size());
    for (int i = 0; i < count_; ++i) taken_[i] = points[i].x;
}

DepthChanges DepthRecorder::ChangesTo(std::span<const FacePoint> points) {
    // One pass into buffers of the largest size, then copies of exactly the
    // size the step needs.
    runs_.clear();
    depths_.clear();
    bool inRun = false;
    for (int i = 0; i < count_; ++i) {
        const bool differs = Differs(taken_[i], points[i].x);
        if (differs && inRun) ++runs_.back().count;
        if (differs && !inRun) runs_.push_back({static_cast<std::uint16_t>(i), 1});
        if (differs) depths_.push_back(taken_[i]);
        inRun = differs;
    }
    DepthChanges changes;
    changes.runs_.assign(runs_.begin(), runs_.end());
    changes.depths_.assign(depths_.begin(), depths_.end());
    return changes;
}
