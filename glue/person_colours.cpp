#include "glue/person_colours.h"

#include <stdexcept>

#include "export/export_job.h"
#include "face/detected_person_face.h"
#include "face/face_depths.h"
#include "face/face_picture.h"
#include "face/own_colours.h"
#include "face/person_outline.h"
#include "face/person_reading.h"
#include "model/face_model.h"
#include "paint/paint_options.h"

namespace {

constexpr char kNoFaceEnglish[] =
    "no face found on the photograph: painted with the photograph's colours";
constexpr char kNoFaceJapanese[] = "写真に顔が見つからないため、写真の色で塗ります";

PersonColoursReading NoFace() { return {std::nullopt, kNoFaceEnglish, kNoFaceJapanese}; }

// FNV-1a over the picture's size and pixels.
std::uint64_t KeyOf(const FacePicture& picture) {
    constexpr std::uint64_t kOffset = 1469598103934665603ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t key = kOffset;
    const auto mix = [&key](std::uint64_t byte) { key = (key ^ byte) * kPrime; };
    for (const int side : {picture.width, picture.height})
        for (int shift = 0; shift < 32; shift += 8)
            mix((static_cast<unsigned>(side) >> shift) & 0xff);
    for (const std::uint8_t byte : picture.rgb) mix(byte);
    return key;
}

PersonColoursReading ReadPicture(const FacePicture& picture) {
    const std::optional<PersonFace> person = DetectPersonFace(picture);
    if (!person) return NoFace();
    const FaceGuide guide(person->keys, std::nullopt, person->mesh);
    try {
        const FaceWarp placing = FacePlacing(guide);
        const PersonReading reading = ReadPerson(
            picture, guide, placing, ReadPhoto(picture, guide, ReliefOutline::Person, 0).person,
            PersonReadingFor::Colours);
        const FacePicture own =
            OwnColours(picture, reading.regions, reading.normals, reading.shading.light);
        // Rows top first on the picture; the model's bottom row first.
        PersonColours colours;
        const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
        colours.colours.resize(count);
        colours.regions.resize(count);
        std::size_t at = 0;
        for (int row = 0; row < picture.height; ++row)
            for (int column = 0; column < picture.width; ++column, ++at) {
                const auto point = static_cast<std::size_t>(
                    face_model::IndexOf(column, row, picture.width, picture.height));
                colours.colours[point] = {own.rgb[3 * at], own.rgb[3 * at + 1],
                                          own.rgb[3 * at + 2]};
                colours.regions[point] = reading.regions[at];
            }
        return {std::move(colours), {}, {}};
    } catch (const std::invalid_argument&) {
        // The face's points fold over or make no warp: no face to read by.
        return NoFace();
    }
}

}  // namespace

PersonColoursReading ReadPersonColours(const ReliefView& relief) {
    if (!relief.loaded || relief.width <= 0 || relief.height <= 0) return NoFace();
    return ReadPicture(PictureOf(relief));
}

OwnColoursNote AddOwnColours(ExportJob& job, const ReliefView& relief) {
    const std::optional<PaintOptions>& paint = job.options.paint;
    if (!paint || paint->paintFrom != PaintSource::Own) return {};
    const std::shared_ptr<const PersonColoursReading> reading =
        PersonColoursCache::Shared().Of(relief);
    if (!reading->own) return {reading->englishReason, reading->japaneseReason};
    job.own = reading->own->colours;
    job.regions = reading->own->regions;
    return {};
}

PersonColoursCache& PersonColoursCache::Shared() {
    static PersonColoursCache shared;
    return shared;
}

std::shared_ptr<const PersonColoursReading> PersonColoursCache::Of(const ReliefView& relief) {
    if (!relief.loaded || relief.width <= 0 || relief.height <= 0)
        return std::make_shared<const PersonColoursReading>(NoFace());
    const FacePicture picture = PictureOf(relief);
    const std::uint64_t key = KeyOf(picture);
    const std::lock_guard lock(mutex_);
    if (key_ != key || !reading_) {
        reading_ = std::make_shared<const PersonColoursReading>(ReadPicture(picture));
        key_ = key;
    }
    return reading_;
}
