/*
 * Works out face depths from a guide and the open relief's picture, then lays them on the document
 * as one change. ApplyFaceDepths is that last stage alone, for callers that already hold depths.
 */
#include "glue/face_shape_step.h"

#include <vector>

FaceShapeOutcome ApplyFaceShape(ReliefDocument& document, const FaceGuide& guide,
                                const FaceShapeSettings& settings) {
    const ReliefView relief = document.Relief();
    if (!relief.loaded) return FaceShapeOutcome::NothingOpen;
    const PhotoGuide photo = ReadPhoto(PictureOf(relief), guide, settings.outline, settings.detail);
    // FaceDepths can throw, so it runs before the document is touched: a guide that makes no face
    // leaves the relief unchanged.
    const std::vector<float> depths =
        FaceDepths(relief.width, relief.height, guide, settings.depthRatio, photo);
    ApplyFaceDepths(document, depths);
    const bool fellBack = settings.outline == ReliefOutline::Person && !photo.person;
    return fellBack ? FaceShapeOutcome::ShapedInOval : FaceShapeOutcome::Shaped;
}

bool ApplyFaceDepths(ReliefDocument& document, std::span<const float> depths) {
    if (!document.Relief().loaded) return false;
    document.AbandonPick();
    return document.ApplyDepths(depths, ReliefChange::FaceShaped);
}
