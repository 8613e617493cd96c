// The face shape: landmarks, fit and depths of the 130 x 150 sample face with
// the landmark model loaded (its loading is timed by face_floor).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/bench_window.h"
#include "bench/person_colour_inputs.h"
#include "face/face_depths.h"
#include "face/face_light.h"
#include "face/face_warp.h"
#include "face/landmark_model_loader.h"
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

// The same within the person's outline (the person-segmentation network's
// mask, its region and holes) and with the photograph's detail at its
// default: what `vornel-cli shape` does after the models' load.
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

// What the photograph tells of the sample's person, read once for a face
// shape: the face mesh drawn at true proportions, the light fitted on it and
// the departure its shading tells (the shape from shading), the regions.
void BM_PersonReading(benchmark::State& state) {
    SampleWindow window;
    LandmarkFinder* finder = LoadedFinder(state);
    if (finder == nullptr) return;
    const ReliefView relief = window->Relief();
    const std::optional<FaceGuide> guide = FoundGuide(*finder, relief, state);
    if (!guide) return;
    const FacePicture picture = PictureOf(relief);
    const FaceWarp placing = FacePlacing(*guide);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadPerson(picture, *guide, placing, std::nullopt));
}
BENCHMARK(BM_PersonReading)->Unit(benchmark::kMillisecond);

// The person's regions and own colours of the sample face, from its
// landmarks, face mesh (the average face placed by them), outline, light and
// dark pixels read once before.
struct SampleColourInputs {
    FacePicture picture;
    PersonReading in;
};

std::optional<SampleColourInputs> ReadSampleColourInputs(benchmark::State& state) {
    SampleWindow window;
    LandmarkFinder* finder = LoadedFinder(state);
    if (finder == nullptr) return std::nullopt;
    const ReliefView relief = window->Relief();
    const std::optional<FaceGuide> guide = FoundGuide(*finder, relief, state);
    if (!guide) return std::nullopt;
    const FacePicture picture = PictureOf(relief);
    return SampleColourInputs{picture, ReadSamplePerson(picture, *guide)};
}

void BM_PersonRegions(benchmark::State& state) {
    const std::optional<SampleColourInputs> sample = ReadSampleColourInputs(state);
    if (!sample) return;
    for (auto _ : state) benchmark::DoNotOptimize(PersonRegions(sample->in.regionInputs));
}
BENCHMARK(BM_PersonRegions)->Unit(benchmark::kMillisecond);

void BM_OwnColours(benchmark::State& state) {
    const std::optional<SampleColourInputs> sample = ReadSampleColourInputs(state);
    if (!sample) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(OwnColours(sample->picture, sample->in.regions, sample->in.normals,
                                            sample->in.shading.light));
}
BENCHMARK(BM_OwnColours)->Unit(benchmark::kMillisecond);
