// Sweeps over the whole face and the accepted third click that runs one.
#include <benchmark/benchmark.h>

#include "bench/bench_window.h"
#include "ui/control_ids.h"

namespace {

// The full-face ellipse of bench_window.h.
void BM_SweepEllipse(benchmark::State& state) {
    BenchWindow window;
    CZelkDlg& dlg = *window;
    SetBenchModel(dlg);
    dlg.m_bAverage = static_cast<std::int8_t>(state.range(0));
    for (int k = 0; k < 6; ++k) dlg.m_pick[k] = kFullFacePick[k];
    for (auto _ : state) {
        state.PauseTiming();
        ResetBenchDepths(dlg);
        state.ResumeTiming();
        dlg.SweepEllipse();  // ends with the front view drawn again
        benchmark::ClobberMemory();
    }
    state.counters["rings"] = dlg.m_dRingHeight / (dlg.m_nHeightStep / 10.0) - 1.0;
}
BENCHMARK(BM_SweepEllipse)->ArgName("average")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The click that completes an ellipse: projection, sweep, front view and
// both section views, captions.
void BM_AcceptedThirdClick(benchmark::State& state) {
    BenchWindow window;
    CZelkDlg& dlg = *window;
    SetBenchModel(dlg);
    dlg.SendCommand(state.range(0) == 0 ? ids::kRaiseMode : ids::kAverageMode);
    window.host.SetCursor({kFullFaceThirdX, kFullFaceThirdY});
    for (auto _ : state) {
        state.PauseTiming();
        ResetBenchDepths(dlg);
        dlg.m_nClickPhase = 2;
        for (int k = 0; k < 4; ++k) dlg.m_pick[k] = kFullFacePick[k];
        state.ResumeTiming();
        dlg.SendLButtonDown();
        benchmark::ClobberMemory();
    }
    if (dlg.m_nClickPhase != 0) state.SkipWithError("third click was not accepted");
}
BENCHMARK(BM_AcceptedThirdClick)->ArgName("average")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
