#pragma once

#include <cmath>

#include "model/relief_view.h"

// The lowest and highest depth of a relief, and whether every depth is a
// finite number (no range is given for an empty relief).
struct DepthRange {
    float min = 0.0f;
    float max = 0.0f;
    bool finite = true;
};

inline DepthRange DepthRangeOf(const ReliefView& relief) {
    DepthRange range;
    bool first = true;
    for (const FacePoint& point : relief.points) {
        const float depth = point.x;
        if (!std::isfinite(depth)) {
            range.finite = false;
            continue;
        }
        if (first || depth < range.min) range.min = depth;
        if (first || depth > range.max) range.max = depth;
        first = false;
    }
    return range;
}
