/*
 * Turns a photograph into a colour and a paint region for each model point, and delivers them to
 * exports and views. The export functions and the view share one cached reading, found by a hash
 * of the picture, while ReadPersonColours runs the whole chain on each call. A photograph without
 * a usable face is an ordinary result: a reading with no colours and a reason in two languages. An
 * export can wait for the reading or receive futures that resolve from one background read.
 */
#include "glue/person_colours.h"

#include <future>
#include <stdexcept>

#include "export/export_job.h"
#include "face/detected_person_face.h"
#include "face/face_depths.h"
#include "face/face_picture.h"
#include "face/own_colours.h"
#include "face/person_cut.h"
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
    // The sides go in before the pixels, so a 2 by 3 and a 3 by 2 picture with equal bytes feed
    // different sequences. Each side goes in low byte first: 640 is 0x280 and is mixed as 0x80,
    // 0x02, 0, 0.
    for (const int side : {picture.width, picture.height})
        for (int shift = 0; shift < 32; shift += 8)
            mix((static_cast<unsigned>(side) >> shift) & 0xff);
    for (const std::uint8_t byte : picture.rgb) mix(byte);
    return key;
}

PersonColoursReading ReadPicture(const FacePicture& picture) {
    // The face-mesh network is set up on a thread of its own while the face
    // is detected and the person-segmentation network (which needs no face)
    // is run here: each network's loading and first run take tens of
    // milliseconds, mostly on one core.
    std::future<void> meshReady = std::async(std::launch::async, ReadyPersonFaceNetwork);
    const std::optional<FaceBox> box = DetectFaceBox(picture);
    // Leaving here still waits for the setup thread, because the destructor of a future from
    // std::async blocks until its task ends.
    if (!box) return NoFace();
    const std::optional<PersonSight> seen = SeePerson(picture);
    // Waits for the setup before the face is read, and rethrows what the setup threw. This stands
    // outside the try below, so such an error reaches the caller and does not become a no-face
    // reading.
    meshReady.get();
    const std::optional<PersonFace> person = PersonFaceIn(picture, *box);
    if (!person) return NoFace();
    const FaceGuide guide(person->keys, std::nullopt, person->mesh);
    try {
        const FaceWarp placing = FacePlacing(guide);
        // As the shape reads the person's outline: the network's, else the
        // colours cut around the face as placed.
        std::optional<PixelMask> outline =
            seen ? PersonOutlineOf(*seen, person->keys) : std::nullopt;
        if (!outline) outline = CutPersonOutline(picture, placing);
        const PersonReading reading =
            ReadPerson(picture, guide, placing, outline, PersonReadingFor::Colours);
        const FacePicture own =
            OwnColours(picture, reading.regions, reading.normals, reading.shading.light);
        // Rows top first on the picture; the model's bottom row first.
        PersonColours colours;
        // The cast comes first so that the product is computed in std::size_t and not in int.
        const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
        colours.colours.resize(count);
        colours.regions.resize(count);
        std::size_t at = 0;
        for (int row = 0; row < picture.height; ++row)
            for (int column = 0; column < picture.width; ++column, ++at) {
                // Two indexes run side by side: at counts pixels from the top row, point is the
                // same place in the model. In a picture 4 wide and 3 high, pixels 0 to 3 land
                // among points 8 to 11. The colours take three bytes per pixel, so pixel 5 starts
                // at byte 15, while the regions take one entry.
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

// Blocks until the reading is there. The colours are copied into the job because the reading is
// shared and const; when there is no face, the job is left as it was.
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

// One background read feeds two deferred futures, the job's colours and the returned note. Each
// does its small conversion on the thread that first waits for it, so wait_for reports them as
// deferred, not ready, until then. Both hold the read's future: an exception from it reaches
// whoever waits on either, and dropping the last holder blocks until the read ends.
std::shared_future<OwnColoursNote> AddOwnColoursLater(ExportJob& job, const ReliefView& relief) {
    const std::optional<PaintOptions>& paint = job.options.paint;
    if (!paint || paint->paintFrom != PaintSource::Own) {
        std::promise<OwnColoursNote> none;
        none.set_value({});
        return none.get_future().share();
    }
    // Made on the calling thread, so the background task works on its own picture and does not
    // touch the relief.
    FacePicture picture = relief.loaded ? PictureOf(relief) : FacePicture{};
    const std::shared_future<std::shared_ptr<const PersonColoursReading>> reading =
        std::async(std::launch::async, [picture = std::move(picture)] {
            return PersonColoursCache::Shared().Of(picture);
        }).share();
    job.ownLater = std::async(std::launch::deferred, [reading] {
                       const PersonColoursReading& read = *reading.get();
                       if (!read.own) return ExportJob::OwnColourPoints{};
                       return ExportJob::OwnColourPoints{read.own->colours, read.own->regions};
                   }).share();
    return std::async(std::launch::deferred,
                      [reading] {
                          const PersonColoursReading& read = *reading.get();
                          return read.own ? OwnColoursNote{}
                                          : OwnColoursNote{read.englishReason, read.japaneseReason};
                      })
        .share();
}

PersonColoursCache& PersonColoursCache::Shared() {
    static PersonColoursCache shared;
    return shared;
}

std::shared_ptr<const PersonColoursReading> PersonColoursCache::Of(const ReliefView& relief) {
    if (!relief.loaded || relief.width <= 0 || relief.height <= 0)
        return std::make_shared<const PersonColoursReading>(NoFace());
    return Of(PictureOf(relief));
}

std::shared_ptr<const PersonColoursReading> PersonColoursCache::Of(const FacePicture& picture) {
    if (picture.width <= 0 || picture.height <= 0)
        return std::make_shared<const PersonColoursReading>(NoFace());
    const std::uint64_t key = KeyOf(picture);
    // Held through the whole read, so a second caller with the same picture waits and shares the
    // result instead of running the networks again. Callers with other pictures wait too. Hashing
    // is done before the lock.
    const std::lock_guard lock(mutex_);
    // One reading is kept, so alternating between two pictures reads each time. A no-face reading
    // is kept as well. The key is set after the read succeeds: if that throws, the former pair
    // stays matched.
    if (key_ != key || !reading_) {
        reading_ = std::make_shared<const PersonColoursReading>(ReadPicture(picture));
        key_ = key;
    }
    return reading_;
}
