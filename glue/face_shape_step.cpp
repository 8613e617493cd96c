#include "glue/face_shape_step.h"

#include <vector>

bool ApplyFaceShape(ReliefDocument& document, const FaceGuide& guide, double depthRatio) {
    const ReliefView relief = document.Relief();
    if (!relief.loaded) return false;
    const std::vector<float> depths = FaceDepths(relief.width, relief.height, guide, depthRatio);
    return ApplyFaceDepths(document, depths);
}

bool ApplyFaceDepths(ReliefDocument& document, std::span<const float> depths) {
    if (!document.Relief().loaded) return false;
    document.AbandonPick();
    return document.ApplyDepths(depths, ReliefChange::FaceShaped);
}
