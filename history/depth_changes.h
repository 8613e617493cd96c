#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/face_model.h"
#include "model/face_point.h"

// The depths one sweep changed: their indexes as runs of neighbouring points,
// and for each the depth of the side of the sweep that the model does not
// hold (before it while it is done, after it while it is undone).
class DepthChanges {
public:
    // Swaps the kept depths with the given ones (one per point): they go to the
    // other side of the sweep, and this keeps the side they left. Others stay.
    void ExchangeWith(std::span<float> depths);
    std::size_t PointCount() const { return depths_.size(); }
    // Memory held, the object itself included.
    std::size_t Bytes() const;

private:
    friend class DepthRecorder;
    struct Run {
        std::uint16_t first;
        std::uint16_t count;
    };
    static_assert(face_model::kMaxPoints <= UINT16_MAX, "an index must fit a run");

    std::vector<Run> runs_;
    std::vector<float> depths_;  // one per changed point, in index order
};

// Copies the depths before a sweep and finds which of them it changed. Its
// copy is allocated once, for the largest model.
class DepthRecorder {
public:
    DepthRecorder();

    void Take(std::span<const FacePoint> points);
    // The depths that differ, bit for bit, from those taken, keeping the ones
    // taken; in vectors of exactly their size. `points` has the count taken.
    DepthChanges ChangesTo(std::span<const FacePoint> points);

private:
    std::unique_ptr<float[]> taken_;
    int count_ = 0;
    std::vector<DepthChanges::Run> runs_;
    std::vector<float> depths_;
};
