// The face-mesh and person-segmentation networks: loading each, and one run
// on a picture of its size (the time does not depend on what it shows).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "face/face_mesh_network.h"
#include "face/person_segmentation_network.h"

namespace {

// A picture of size x size RGB pixels, a gradient in each channel.
std::vector<std::uint8_t> Picture(int size) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 7 % 251);
    return rgb;
}

void BM_FaceMeshLoad(benchmark::State& state) {
    const std::string path = FaceMeshModelPath();
    for (auto _ : state) {
        FaceMeshNetwork network(path);
        benchmark::DoNotOptimize(network);
    }
}
BENCHMARK(BM_FaceMeshLoad)->Unit(benchmark::kMillisecond);

void BM_FaceMeshRun(benchmark::State& state) {
    FaceMeshNetwork network(FaceMeshModelPath());
    const std::vector<std::uint8_t> rgb = Picture(kFaceMeshInputSize);
    network.Run(rgb.data());  // the first run sets the layers up
    for (auto _ : state) benchmark::DoNotOptimize(network.Run(rgb.data()));
}
BENCHMARK(BM_FaceMeshRun)->Unit(benchmark::kMillisecond);

void BM_PersonSegmentationLoad(benchmark::State& state) {
    const std::string path = PersonSegmentationModelPath();
    for (auto _ : state) {
        PersonSegmentationNetwork network(path);
        benchmark::DoNotOptimize(network);
    }
}
BENCHMARK(BM_PersonSegmentationLoad)->Unit(benchmark::kMillisecond);

void BM_PersonSegmentationRun(benchmark::State& state) {
    PersonSegmentationNetwork network(PersonSegmentationModelPath());
    const std::vector<std::uint8_t> rgb = Picture(kPersonSegmentationSize);
    network.Run(rgb.data());
    for (auto _ : state) benchmark::DoNotOptimize(network.Run(rgb.data()));
}
BENCHMARK(BM_PersonSegmentationRun)->Unit(benchmark::kMillisecond);

// Load and the first run together: what a picture's first use costs.
void BM_FaceNetworksFirstUse(benchmark::State& state) {
    const std::vector<std::uint8_t> mesh = Picture(kFaceMeshInputSize);
    const std::vector<std::uint8_t> person = Picture(kPersonSegmentationSize);
    for (auto _ : state) {
        FaceMeshNetwork meshNetwork(FaceMeshModelPath());
        PersonSegmentationNetwork personNetwork(PersonSegmentationModelPath());
        benchmark::DoNotOptimize(meshNetwork.Run(mesh.data()));
        benchmark::DoNotOptimize(personNetwork.Run(person.data()));
    }
}
BENCHMARK(BM_FaceNetworksFirstUse)->Unit(benchmark::kMillisecond);

}  // namespace
