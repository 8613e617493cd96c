// The face shape: landmarks, fit and depths of the 130 x 150 sample face with
// the landmark model loaded (its loading is timed by face_floor).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/bench_window.h"
#include "bench/person_colour_inputs.h"
#include "face/face_depths.h"
#include "face/landmark_model_loader.h"
#include "face/face_light.h"
#include "face/face_warp.h"
#include "face/mean_face.h"
#include "face/mesh_raster.h"
#include "face/own_colours.h"
#include "face/person_regions.h"
#include "face/photo_detail.h"
#include "face/shading_depth.h"
#include "ui/control_ids.h"

namespace {

const std::string kSample = std::string(VORNEL_SOURCE_DIR) + "/samples/face-130x150.bmp";

struct SampleWindow : BenchWindow {
    SampleWindow() {
        host.QueueAnswer(kSample);
        dlg->SendCommand(ids::kOpenImage);
    }
};

// The landmark model, loaded before the timing; null, with the benchmark
// skipped, when it is not installed.
LandmarkFinder* LoadedFinder(benchmark::State& state) {
    LandmarkFinder* finder = LandmarkModelLoader::Shared().Wait();
    if (finder == nullptr) state.SkipWithError("no landmark model");
    return finder;
}

// The sample's face found as the shape finds it; nothing, with the benchmark
// skipped, when no face is found.
std::optional<FaceGuide> FoundGuide(LandmarkFinder& finder, const ReliefView& relief,
                                    benchmark::State& state) {
    const std::optional<FoundFace> found = finder.Find(relief);
    if (!found) {
        state.SkipWithError("no face found");
        return std::nullopt;
    }
    return found->Guide();
}

void BM_FaceShape(benchmark::State& state) {
    SampleWindow window;
    LandmarkFinder* finder = LoadedFinder(state);
    if (finder == nullptr) return;
    const ReliefView relief = window->Relief();
    for (auto _ : state) {
        const std::optional<FaceGuide> guide = FoundGuide(*finder, relief, state);
        if (!guide) return;
        benchmark::DoNotOptimize(
            FaceDepths(relief.width, relief.height, *guide, kDefaultDepthRatio));
    }
}
BENCHMARK(BM_FaceShape)->Unit(benchmark::kMillisecond);

// The same within the person's outline (the graph cut) and with the
// photograph's detail at its default: what `vornel-cli shape` does after
// the model's load.
void BM_FaceShapeWithOutlineAndDetail(benchmark::State& state) {
    SampleWindow window;
    LandmarkFinder* finder = LoadedFinder(state);
    if (finder == nullptr) return;
    const ReliefView relief = window->Relief();
    for (auto _ : state) {
        const std::optional<FaceGuide> guide = FoundGuide(*finder, relief, state);
        if (!guide) return;
        const PhotoGuide photo =
            ReadPhoto(PictureOf(relief), *guide, ReliefOutline::Person, kDefaultDetail);
        if (!photo.person) {
            state.SkipWithError("no outline found");
            return;
        }
        benchmark::DoNotOptimize(
            FaceDepths(relief.width, relief.height, *guide, kDefaultDepthRatio, photo));
    }
}
BENCHMARK(BM_FaceShapeWithOutlineAndDetail)->Unit(benchmark::kMillisecond);

// The fit and depths alone, from six points (what every marker move costs).
void BM_FaceDepthsFromPoints(benchmark::State& state) {
    const KeyPoints keys = {{{46.5, 66.5}, {77.5, 68.3}, {62, 85}, {45, 94}, {77, 95}, {59, 121}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FaceDepths(kBenchWidth, kBenchHeight, {keys, std::nullopt}, kDefaultDepthRatio));
}
BENCHMARK(BM_FaceDepthsFromPoints)->Unit(benchmark::kMillisecond);

// A marker's move in the dialog with the person's outline and the detail
// read once before: the fit, the membrane within the outline, the detail.
void BM_MarkerMoveWithOutline(benchmark::State& state) {
    SampleWindow window;
    const ReliefView relief = window->Relief();
    const KeyPoints keys = {{{46.5, 66.5}, {77.5, 68.3}, {62, 85}, {45, 94}, {77, 95}, {59, 121}}};
    const FaceGuide guide{keys, std::nullopt};
    PhotoGuide photo = ReadPhoto(PictureOf(relief), guide, ReliefOutline::Person, kDefaultDetail);
    if (!photo.person) {
        state.SkipWithError("no outline found");
        return;
    }
    // A moved marker's face is placed anew, not as the outline found it.
    photo.placed.reset();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FaceDepths(relief.width, relief.height, guide, kDefaultDepthRatio, photo));
}
BENCHMARK(BM_MarkerMoveWithOutline)->Unit(benchmark::kMillisecond);

}  // namespace

// The shape from the sample face's shading alone: the light fitted on the
// average face placed by the landmarks (rasterised at true proportions) and
// the departure from it solved, in the default rounds.
void BM_ShadingDepth(benchmark::State& state) {
    SampleWindow window;
    LandmarkFinder* finder = LoadedFinder(state);
    if (finder == nullptr) return;
    const ReliefView relief = window->Relief();
    const std::optional<FaceGuide> guide = FoundGuide(*finder, relief, state);
    if (!guide) return;
    std::vector<mean_face::FrontalPoint> from;
    std::vector<BitmapPoint> to;
    for (int i = 0; i < kLandmarkCount; ++i) {
        from.push_back(mean_face::Landmark(i));
        to.push_back((*guide->landmarks)[i]);
    }
    const FaceWarp warp(from, to);
    ShadingInputs in;
    in.width = relief.width;
    in.height = relief.height;
    in.reference = RasterizeFace(warp, in.width, in.height,
                                 EyeDistance(guide->keys) / mean_face::kEyeDistanceCm,
                                 mean_face::LowestZ());
    in.luminance = LinearLuminance(PictureOf(relief));
    in.skin.assign(in.reference.size(), 1);
    for (auto _ : state) benchmark::DoNotOptimize(SolveShadingDepth(in));
}
BENCHMARK(BM_ShadingDepth)->Unit(benchmark::kMillisecond);

// The person's regions and own colours of the sample face, from its
// landmarks, face mesh (the average face placed by them), outline, light and
// dark pixels read once before.
struct SampleColourInputs {
    FacePicture picture;
    PersonColourInputs in;
};

std::optional<SampleColourInputs> ReadSampleColourInputs(benchmark::State& state) {
    SampleWindow window;
    LandmarkFinder* finder = LoadedFinder(state);
    if (finder == nullptr) return std::nullopt;
    const ReliefView relief = window->Relief();
    const std::optional<FaceGuide> guide = FoundGuide(*finder, relief, state);
    if (!guide) return std::nullopt;
    SampleColourInputs sample{PictureOf(relief), {}};
    sample.in = ReadPersonColourInputs(sample.picture, *guide->landmarks);
    return sample;
}

void BM_PersonRegions(benchmark::State& state) {
    const std::optional<SampleColourInputs> sample = ReadSampleColourInputs(state);
    if (!sample) return;
    for (auto _ : state) benchmark::DoNotOptimize(PersonRegions(sample->in.regions));
}
BENCHMARK(BM_PersonRegions)->Unit(benchmark::kMillisecond);

void BM_OwnColours(benchmark::State& state) {
    const std::optional<SampleColourInputs> sample = ReadSampleColourInputs(state);
    if (!sample) return;
    const std::vector<PaintRegion> regions = PersonRegions(sample->in.regions);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            OwnColours(sample->picture, regions, sample->in.normals, sample->in.light));
}
BENCHMARK(BM_OwnColours)->Unit(benchmark::kMillisecond);
