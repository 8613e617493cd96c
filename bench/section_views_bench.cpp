// The two section views of a shaped 130 x 150 face.
#include <benchmark/benchmark.h>

#include "bench/bench_window.h"

namespace {

void BM_DrawSideSections(benchmark::State& state) {
    BenchWindow window;
    // The model is set before the loop, so that only the drawing is timed.
    SetBenchModel(*window);
    for (auto _ : state) {
        window->DrawSideSections();
        // Makes the compiler assume that the memory is read, so that the drawing's writes are not
        // dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawSideSections)->Unit(benchmark::kMicrosecond);

void BM_DrawTopSections(benchmark::State& state) {
    BenchWindow window;
    SetBenchModel(*window);
    for (auto _ : state) {
        window->DrawTopSections();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawTopSections)->Unit(benchmark::kMicrosecond);

}  // namespace
