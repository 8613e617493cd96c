#include "glue/face_shape_step.h"

#include <vector>

FaceShapeOutcome ApplyFaceShape(ReliefDocument& document, const FaceGuide& guide,
                                const FaceShapeSettings& settings) {
    const ReliefView relief = document.Relief();
    if (!relief.loaded) return FaceShapeOutcome::NothingOpen;
    const PhotoGuide photo = ReadPhoto(PictureOf(relief), guide, settings.outline, settings.detail);
    const std::vector<float> depths =
        FaceDepths(relief.width, relief.height, guide, settings.depthRatio, photo);
    document.ApplyDepths(depths, ReliefChange::FaceShaped);
    const bool fellBack = settings.outline == ReliefOutline::Person && !photo.person;
    return fellBack ? FaceShapeOutcome::ShapedInOval : FaceShapeOutcome::Shaped;
}
