// Arbitrary model files drawn by the 3D view. The input is split as for
// open_model: two little-endian bytes give the companion's length, the
// companion follows, the rest is the model file. It is opened as the window
// opens it and drawn at small sizes; the model's bytes also go straight to
// the renderer as a relief whose depths may be anything, numbers or not.
#include <cmath>
#include <vector>

#include "fuzz/fuzz_window.h"
#include "mesh/relief_mesh.h"
#include "render/relief_renderer.h"
#include "glue/solid_view.h"

namespace {

const RenderSettings kPictures[] = {
    {0, 0, 1, ColourMode::Photo, 1, 1},       {37, -71, 1, ColourMode::Clay, 7, 3},
    {180, 90, 16, ColourMode::Depth, 33, 29}, {-5, 12, 1, ColourMode::Photo, 64, 48},
    {90, 0, 1, ColourMode::Depth, 48, 64},    {0, 0, 16, ColourMode::Clay, 40, 40},
};

// Every pixel is background where nothing was drawn, and has a finite
// nearness where something was; the picture has the size asked for.
void CheckPicture(const ReliefRenderer& r, const RenderSettings& asked) {
    if (r.Width() != asked.width || r.Height() != asked.height) fuzz::Fail("picture size");
    const std::size_t count = static_cast<std::size_t>(asked.width) * asked.height;
    if (r.Pixels().size() != 3 * count || r.Depths().size() != count) fuzz::Fail("buffer size");
    for (int y = 0; y < asked.height; ++y) {
        const Rgb8 background = FrameBuffer::Background(y, asked.height);
        for (int x = 0; x < asked.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * asked.width + x;
            const float near = r.Depths()[at];
            if (near != FrameBuffer::kNothing) {
                if (!std::isfinite(near)) fuzz::Fail("a drawn pixel without a finite nearness");
                continue;
            }
            const std::uint8_t* pixel = &r.Pixels()[3 * at];
            if (pixel[0] != background.r || pixel[1] != background.g || pixel[2] != background.b)
                fuzz::Fail("a pixel nothing was drawn on is not background");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Window window;
    static SolidView view(*window.dlg);
    static ReliefRenderer direct;
    CZelkDlg& dlg = *window.dlg;
    if (size < 2) return 0;
    std::string model;
    const fuzz::ModelInput input = fuzz::WriteModelInput(data, size, model);
    const std::uint8_t* modelBytes = input.model;
    const std::size_t modelSize = input.modelSize;

    // As the 3D window draws what the main window opened.
    window.host.QueueAnswer(model);
    dlg.SendCommand(ids::kOpenModel);
    window.TakeOutput();
    for (const RenderSettings& picture : kPictures) {
        view.SetTurn(picture.turnH, picture.turnV);
        view.SetColours(picture.colours);
        CheckPicture(view.Render(picture.width, picture.height),
                     view.Settings(picture.width, picture.height));
    }

    // The model's records as they are, with any width.
    std::vector<FacePoint> points(
        std::min<std::size_t>(modelSize / sizeof(FacePoint), face_model::kMaxPoints));
    if (!points.empty()) std::memcpy(points.data(), modelBytes, points.size() * sizeof(FacePoint));
    const int width = 1 + static_cast<int>(input.companionSize % 23);
    const int height = static_cast<int>(points.size()) / width;
    ReliefView raw;
    raw.loaded = true;
    raw.width = width;
    raw.height = height;
    raw.points =
        std::span<const FacePoint>(points.data(), static_cast<std::size_t>(width * height));
    direct.SetMesh(BuildReliefMesh(raw, {}));
    for (const RenderSettings& picture : kPictures) {
        direct.Render(picture);
        CheckPicture(direct, picture);
    }
    return 0;
}
