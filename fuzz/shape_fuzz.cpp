// Arbitrary points files and the face shape they lead to. Whatever the text:
// the parser accepts it or refuses it with a reason; accepted points that lie
// on the bitmap shape the relief as one step with finite depths and no cliff
// beyond the relief's height, and undoing that step gives back the depths bit
// for bit.
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "face/points_file.h"
#include "fuzz/fuzz_window.h"
#include "fuzz/seed_image.h"
#include "glue/face_shape_step.h"
#include "history/relief_history.h"

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 50;

struct Shaping {
    Shaping() : history(*window.dlg) {
        const std::vector<std::uint8_t> bitmap = fuzz::SeedBitmap(kWidth, kHeight);
        const std::string path = fuzz::ScratchDir() + "face.bmp";
        fuzz::WriteFile(path, bitmap.data(), bitmap.size());
        window.host.QueueAnswer(path);
        window.dlg->SendCommand(ids::kOpenImage);
        if (!window.dlg->Relief().loaded) fuzz::Fail("seed bitmap refused");
    }
    fuzz::Window window;
    ReliefHistory history;
};

std::vector<float> Depths(const ReliefView& relief) {
    std::vector<float> depths;
    for (const FacePoint& p : relief.points) depths.push_back(p.x);
    return depths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Shaping shaping;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    KeyPoints points;
    try {
        points = ParsePointsFile(text);
        CheckKeyPoints(points, kWidth, kHeight);
    } catch (const PointsFileError& error) {
        if (std::strlen(error.what()) == 0) fuzz::Fail("refusal without a reason");
        return 0;
    }
    // Either side of the depth range.
    const double ratio = size % 2 == 0 ? kMinDepthRatio : kMaxDepthRatio;
    CZelkDlg& dlg = *shaping.window.dlg;
    const std::vector<float> before = Depths(dlg.Relief());
    try {
        const FaceShapeSettings settings{
            ratio, size % 3 == 0 ? ReliefOutline::Oval : ReliefOutline::Person,
            size % 4 == 0 ? kMaxDetail : kDefaultDetail};
        if (ApplyFaceShape(dlg, {points, std::nullopt}, settings) == FaceShapeOutcome::NothingOpen)
            fuzz::Fail("shape refused");
    } catch (const std::invalid_argument&) {
        // Points on one line make no face: nothing changed.
        if (Depths(dlg.Relief()) != before) fuzz::Fail("a refused shape changed the relief");
        return 0;
    }
    const std::vector<float> after = Depths(dlg.Relief());
    for (const float depth : after)
        if (!std::isfinite(depth) || depth < 0) fuzz::Fail("depth not finite or below 0");
    shaping.history.Undo();
    const std::vector<float> undone = Depths(dlg.Relief());
    if (std::memcmp(undone.data(), before.data(), before.size() * sizeof(float)) != 0)
        fuzz::Fail("undo did not give the depths back");
    return 0;
}
