#pragma once

#include <optional>
#include <vector>

#include "face/face_depths.h"
#include "face/face_light.h"
#include "face/face_picture.h"
#include "face/face_warp.h"
#include "face/key_points.h"
#include "face/person_regions.h"
#include "face/shading_depth.h"
#include "paint/paint_region.h"

// What the photograph tells of the person beyond the face's place, read once
// per picture under one placing of the face (all grids on the picture's
// pixels, row-major, top row first): the face mesh drawn at true
// proportions, the light on it, the departure from it that the photograph's
// shading tells (face/shading_depth.h), and the person's regions.
struct PersonReading {
    // The placing it was read under, and its pixels per centimetre of the
    // mesh: the departure is carried with the mesh when markers move.
    FaceWarp placing;
    double pxPerCm = 1;
    int width = 0;
    int height = 0;
    // The face's depth in pixels at true proportions; NaN off the face.
    std::vector<double> reference;
    std::vector<SurfaceNormal> normals;
    // The departure (pixels, as the reference), the light and the pixels
    // its equations left out.
    ShadingRelief shading;
    // What the regions are told from (the 68 landmarks as the placed face has
    // them, its cover, the outline, the pixels far darker than the light's
    // shading), and the regions.
    RegionInputs regionInputs;
    std::vector<PaintRegion> regions;
};

// Places the face of the guide on the picture, as the relief is shaped by it.
// Throws FaceFoldError or std::invalid_argument as FaceDepths does.
FaceWarp FacePlacing(const FaceGuide& guide);

// What a reading is for: the shape (the light fitted anew on the departure
// the shading tells, and that departure) or the colours alone (the light
// fitted on the reference's normals, the ones the colours are divided by; no
// departure: about 40 ms less).
enum class PersonReadingFor { Shape, Colours };

// Reads the person on the picture for the guide's face placed by `placing`,
// within the person's outline when one is given (the regions beyond the face
// are then hair, clothes and background, else unknown).
PersonReading ReadPerson(const FacePicture& picture, const FaceGuide& guide,
                         const FaceWarp& placing, const std::optional<PixelMask>& person,
                         PersonReadingFor use = PersonReadingFor::Shape);

// The 68 landmarks where a face of the mesh's layout, placed by the warp,
// has them.
Landmarks PlacedLandmarks(const FaceMesh& face, const FaceWarp& warp);
