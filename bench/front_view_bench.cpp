// The turned front view against the elementary functions it cannot avoid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_window.h"

namespace {

void BM_DrawFrontView(benchmark::State& state) {
    BenchWindow window;
    SetBenchModel(*window);
    window->m_nAngleH = 17;
    window->m_nAngleV = -23;
    for (auto _ : state) {
        window->DrawFrontView();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBenchPoints);
}
BENCHMARK(BM_DrawFrontView)->Unit(benchmark::kMicrosecond);

// Two atan, two sin, two cos and two sqrt per point for 19500 points, with
// arguments of the ranges the front view meets, and nothing else.
void BM_ElementaryFunctionBaseline(benchmark::State& state) {
    std::vector<double> ratio(kBenchPoints), angle(kBenchPoints), square(kBenchPoints);
    for (int i = 0; i < kBenchPoints; ++i) {
        ratio[static_cast<std::size_t>(i)] = (i % 97) / 13.0 + 0.01;
        angle[static_cast<std::size_t>(i)] = (i % 359) * 0.0175;
        square[static_cast<std::size_t>(i)] = (i % 130) * (i % 130) + (i % 11) * 0.25;
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(kBenchPoints); ++i) {
            benchmark::DoNotOptimize(std::atan(ratio[i]));
            benchmark::DoNotOptimize(std::atan(ratio[i] + 0.5));
            benchmark::DoNotOptimize(std::sin(angle[i]));
            benchmark::DoNotOptimize(std::cos(angle[i]));
            benchmark::DoNotOptimize(std::sin(angle[i] + 0.5));
            benchmark::DoNotOptimize(std::cos(angle[i] + 0.5));
            benchmark::DoNotOptimize(std::sqrt(square[i]));
            benchmark::DoNotOptimize(std::sqrt(square[i] + 0.5));
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchPoints);
}
BENCHMARK(BM_ElementaryFunctionBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
