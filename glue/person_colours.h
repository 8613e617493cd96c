#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "mesh/mesh_types.h"
#include "model/relief_view.h"
#include "paint/paint_region.h"

// The person's own colours (the photograph's light taken out,
// face/own_colours.h) and the region of every point, both in the model's
// order (bottom row first), as the painting takes them
// (paint/surface_painting.h's OwnColours).
struct PersonColours {
    std::vector<Rgb8> colours;
    std::vector<PaintRegion> regions;
};

// The own colours, or why there are none (no face found on the photograph).
struct PersonColoursReading {
    std::optional<PersonColours> own;
    std::string englishReason;
    std::string japaneseReason;
};

// Reads the relief's photograph: the face found by the face detector and the
// face-mesh network (milliseconds; not the landmark model), placed as the
// relief's face would be, the person's outline around it, the light the
// photograph's shading tells, then the regions and the own colours.
PersonColoursReading ReadPersonColours(const ReliefView& relief);

// Gives a job painted from own colours the relief's own colours (the shared
// reading's, PersonColoursCache::Shared). Nothing to tell when it has them or
// paints otherwise; else why not (it then paints with the photograph's
// colours).
struct ExportJob;
struct FacePicture;
struct OwnColoursNote {
    std::string english;
    std::string japanese;
};
OwnColoursNote AddOwnColours(ExportJob& job, const ReliefView& relief);

// The same read on a thread of its own (ExportJob::ownLater), so that the
// export builds its solid meanwhile; the note is ready once the job's
// painting has its colours. The relief's photograph is copied first.
std::shared_future<OwnColoursNote> AddOwnColoursLater(ExportJob& job, const ReliefView& relief);

// The reading kept for the photograph it was made from: the 3D view, the
// export dialog and the export read the person again only when the
// photograph's pixels change. Of may be called from any thread; a reading
// handed out stays valid while it is held.
class PersonColoursCache {
public:
    // The one the program's windows and exports share.
    static PersonColoursCache& Shared();

    std::shared_ptr<const PersonColoursReading> Of(const ReliefView& relief);
    // The same for a copy of the relief's photograph (face/face_picture.h).
    std::shared_ptr<const PersonColoursReading> Of(const FacePicture& picture);

private:
    std::mutex mutex_;
    std::optional<std::uint64_t> key_;
    std::shared_ptr<const PersonColoursReading> reading_;
};
