/*
 * Chains two readings: the person found by ReadPhoto is handed on to ReadPerson.
 */
#include "bench/person_colour_inputs.h"

PersonReading ReadSamplePerson(const FacePicture& picture, const FaceGuide& guide) {
    const PhotoGuide photo = ReadPhoto(picture, guide, ReliefOutline::Person, 0);
    return ReadPerson(picture, guide, FacePlacing(guide), photo.person);
}
