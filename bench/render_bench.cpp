// The 3D view: one picture of a 130 x 150 relief, and the whole redraw of
// both windows after an accepted third click.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/bench_window.h"
#include "glue/solid_view.h"
#include "ui/control_ids.h"

namespace {

constexpr int kPictureSide = 600;

// Depths of a raised face: a dome 40 high over most of the picture.
void SetDomeDepths(CZelkDlg& dlg) {
    for (int i = 0; i < kBenchPoints; ++i) {
        const double dx = i % kBenchWidth - 65.0;
        const double dy = i / kBenchWidth - 75.0;
        dlg.m_points[i].x =
            static_cast<float>(std::max(0.0, 40.0 * (1.0 - (dx * dx + dy * dy) / (60.0 * 60.0))));
    }
}

// range(0): 0 the uneven bench depths, 1 a smooth dome; the turn of the front view's benchmark.
void BM_RenderRelief(benchmark::State& state) {
    BenchWindow window;
    SetBenchModel(*window);
    if (state.range(0) == 1) SetDomeDepths(*window);
    SolidView view(*window);
    view.ReliefChanged(ReliefChange::Replaced);
    view.SetTurn(17, -23);
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.Render(kPictureSide, kPictureSide).Pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderRelief)->ArgName("dome")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The mesh built anew from the relief after shaping (photograph colours kept).
void BM_RebuildMesh(benchmark::State& state) {
    BenchWindow window;
    SetBenchModel(*window);
    SolidView view(*window);
    for (auto _ : state) {
        view.ReliefChanged(ReliefChange::Shaped);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RebuildMesh)->Unit(benchmark::kMicrosecond);

// The click that completes an ellipse with the 3D window open: projection,
// sweep, the main window's views, then the mesh rebuilt and the 3D picture
// drawn, as the 3D window does when told of the change.
void BM_ThirdClickWithSolidView(benchmark::State& state) {
    // Clicks (145, 40), (255, 110), (185, 125): as the shaping benchmark.
    constexpr double kPick[4] = {145.0, 40.0, 255.0, 110.0};
    BenchWindow window;
    CZelkDlg& dlg = *window;
    SetBenchModel(dlg);
    SolidView view(dlg);
    int pictures = 0;
    view.Subscribe([&] {
        view.Render(kPictureSide, kPictureSide);
        ++pictures;
    });
    view.SetTurn(17, -23);
    dlg.SendCommand(ids::kRaiseMode);
    window.host.SetCursor({185, 125});
    pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetBenchDepths(dlg);
        dlg.m_nClickPhase = 2;
        for (int k = 0; k < 4; ++k) dlg.m_pick[k] = kPick[k];
        state.ResumeTiming();
        dlg.SendLButtonDown();
        benchmark::ClobberMemory();
    }
    if (pictures != static_cast<int>(state.iterations()))
        state.SkipWithError("the 3D picture was not drawn once per click");
}
BENCHMARK(BM_ThirdClickWithSolidView)->Unit(benchmark::kMicrosecond);

}  // namespace
