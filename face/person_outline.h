#pragma once

#include <optional>
#include <vector>

#include "face/face_picture.h"
#include "face/key_points.h"

class PersonSegmentationNetwork;

// Where the person stands in a face bitmap (head, hair, headwear, ears, neck,
// clothes), as the person-segmentation network sees it: the picture shrunk or
// enlarged whole into the network's square on a grey backdrop, the person's
// probability taken back to the bitmap's pixels and held above one half; of
// that, the one region holding the face, its holes filled. The region runs up
// to the picture's edges wherever the person does.
//
// It depends on the face only through which region holds it: the nose tip
// picks the region, and both eyes must lie in it too. Nothing when they do
// not (no person around the face).
std::optional<PixelMask> FindPersonOutline(PersonSegmentationNetwork& network,
                                           const FacePicture& picture, const KeyPoints& face);

// The same with the program's own network (SharedPersonSegmentationNetwork);
// nothing when that network cannot be used.
std::optional<PixelMask> FindPersonOutline(const FacePicture& picture, const KeyPoints& face);

// The network's part of it alone, which needs no face (so it may run while
// the face is being found): the person's probability at each of the
// picture's pixels, rows top first, from the program's own network; nothing
// when that network cannot be used.
struct PersonSight {
    int width = 0;
    int height = 0;
    std::vector<float> probability;
};
std::optional<PersonSight> SeePerson(const FacePicture& picture);

// The outline from what the network saw, as FindPersonOutline makes it.
std::optional<PixelMask> PersonOutlineOf(const PersonSight& sight, const KeyPoints& face);
