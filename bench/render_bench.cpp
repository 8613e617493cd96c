// The 3D view: one picture of a 130 x 150 relief, and the whole redraw of
// both windows after an accepted third click.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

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
    view.SetTurn(17, -23);
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.Render(kPictureSide, kPictureSide).Pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderRelief)->ArgName("dome")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// `vornel-cli render` of the sample face after the full-face raise: the
// picture at 600 x 600, straight on, in the photograph's colours, as the
// command draws it (its file and PNG aside). Timed in turn with the front
// view of BM_DrawFrontView, so that both see the same load of the machine:
// `front_views` is the picture's time in front views.
void BM_RenderSampleFace(benchmark::State& state) {
    BenchWindow window;
    CZelkDlg& dlg = *window;
    window.host.QueueAnswer(std::string(VORNEL_SOURCE_DIR) + "/samples/face-130x150.bmp");
    dlg.SendCommand(ids::kOpenImage);
    dlg.SendCommand(ids::kRaiseMode);
    dlg.m_nClickPhase = 2;
    for (int k = 0; k < 4; ++k) dlg.m_pick[k] = kFullFacePick[k];
    window.host.SetCursor({kFullFaceThirdX, kFullFaceThirdY});
    dlg.SendLButtonDown();
    SolidView view(dlg);
    view.SetTurn(0, 0);
    view.Render(kPictureSide, kPictureSide);

    BenchWindow front;
    SetBenchModel(*front);
    front->m_nAngleH = 17;
    front->m_nAngleV = -23;
    double pictureSeconds = 0.0;
    double frontSeconds = 0.0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        benchmark::DoNotOptimize(view.Render(kPictureSide, kPictureSide).Pixels().data());
        benchmark::ClobberMemory();
        pictureSeconds += ThreadSeconds() - start;
        state.PauseTiming();
        start = ThreadSeconds();
        front->DrawFrontView();
        benchmark::ClobberMemory();
        frontSeconds += ThreadSeconds() - start;
        state.ResumeTiming();
    }
    state.counters["front_view_us"] = frontSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["front_views"] = pictureSeconds / frontSeconds;
    if (!window.out.str().empty()) state.SkipWithError("a file error was reported");
}
BENCHMARK(BM_RenderSampleFace)->Unit(benchmark::kMicrosecond);

// The 3D view catching up with the full-face raise: the surface of the
// relief before it brought up to the relief after it, and back (the
// photograph's colours are shared, never copied).
void BM_RebuildMesh(benchmark::State& state) {
    BenchWindow before;
    BenchWindow after;
    SetBenchModel(*before);
    SetBenchModel(*after);
    for (int k = 0; k < 6; ++k) after->m_pick[k] = kFullFacePick[k];
    after->SweepEllipse();
    ReliefRenderer renderer;
    renderer.Follow(before->Relief());
    bool toAfter = true;
    for (auto _ : state) {
        renderer.Follow(toAfter ? after->Relief() : before->Relief());
        toAfter = !toAfter;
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

// What a hidden 3D window costs the accepted third click of the full-face
// raise: two windows clicked in turn, so that both see the same load of the
// machine, one with a 3D view that is told of the change and, as the hidden
// window does, takes only its title. `extra_pct` is what it adds.
void BM_ThirdClickHiddenSolidView(benchmark::State& state) {
    ThirdClick plain(false);
    ThirdClick watched(false);
    SolidView view(*watched.window);
    std::size_t told = 0;
    view.Subscribe([&] { told += view.Title().size() > 0 ? 1 : 0; });
    double plainSeconds = 0.0;
    double watchedSeconds = 0.0;
    bool plainFirst = true;
    for (auto _ : state) {
        if (plainFirst) plainSeconds += plain.Time();
        watchedSeconds += watched.Time();
        if (!plainFirst) plainSeconds += plain.Time();
        plainFirst = !plainFirst;
    }
    const auto perClick = [&state](double seconds) {
        return seconds * 1e6 / static_cast<double>(state.iterations());
    };
    state.counters["plain_us"] = perClick(plainSeconds);
    state.counters["hidden_us"] = perClick(watchedSeconds);
    state.counters["extra_pct"] = (watchedSeconds / plainSeconds - 1.0) * 100.0;
    if (told != static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("the 3D view was not told of every click");
}
BENCHMARK(BM_ThirdClickHiddenSolidView)->Unit(benchmark::kMillisecond);

}  // namespace
