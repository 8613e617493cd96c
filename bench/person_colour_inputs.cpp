#include "bench/person_colour_inputs.h"

#include <optional>

#include "face/person_outline.h"

PersonReading ReadSamplePerson(const FacePicture& picture, const FaceGuide& guide) {
    const FaceWarp placing = FacePlacing(guide);
    return ReadPerson(picture, guide, placing, FindPersonOutline(picture, placing));
}
