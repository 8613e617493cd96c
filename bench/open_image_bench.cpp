// Opening the 130 x 150 sample: header tests, pixel pass, all four views.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_window.h"
#include "ui/control_ids.h"

namespace {

void BM_OpenImage(benchmark::State& state) {
    BenchWindow window;
    const std::string sample = std::string(VORNEL_SOURCE_DIR) + "/samples/face-130x150.bmp";
    for (auto _ : state) {
        // The open command asks the host for a file name, so an answer is queued before each one.
        window.host.QueueAnswer(sample);
        window->SendCommand(ids::kOpenImage);
        benchmark::ClobberMemory();
    }
    // Checked once after the loop, outside the timing: 130 x 150 gives 19500 points.
    if (window->m_nPointCount != kBenchPoints) state.SkipWithError("the sample was not loaded");
}
BENCHMARK(BM_OpenImage)->Unit(benchmark::kMicrosecond);

}  // namespace
