// The history of a sweep over the whole face: what recording it costs the
// click, and its undo and redo, the model alone and with every view drawn
// again as the window does it.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_window.h"
#include "history/depth_changes.h"
#include "history/relief_history.h"
#include "ui/control_ids.h"

namespace {

// Taking the model to the other side of the full-face raise, as an undo or a
// redo does before it draws.
void BM_UndoSweepModel(benchmark::State& state) {
    BenchWindow window;
    CZelkDlg& dlg = *window;
    SetBenchModel(dlg);
    for (int k = 0; k < 6; ++k) dlg.m_pick[k] = kFullFacePick[k];
    DepthRecorder recorder;
    recorder.Take(dlg.Relief().points);
    dlg.SweepEllipse();
    DepthChanges changes = recorder.ChangesTo(dlg.Relief().points);
    std::vector<float> depths = dlg.Capture().depths;
    for (auto _ : state) {
        changes.ExchangeWith(depths);
        benchmark::ClobberMemory();
    }
    state.counters["points"] = static_cast<double>(changes.PointCount());
}
BENCHMARK(BM_UndoSweepModel)->Unit(benchmark::kMicrosecond);

// What recording the full-face raise adds to it: the copy of the depths
// before, the comparison after, and the step's own storage.
void BM_RecordSweepStep(benchmark::State& state) {
    BenchWindow window;
    CZelkDlg& dlg = *window;
    SetBenchModel(dlg);
    const std::vector<FacePoint> before(dlg.m_points, dlg.m_points + kBenchPoints);
    for (int k = 0; k < 6; ++k) dlg.m_pick[k] = kFullFacePick[k];
    dlg.SweepEllipse();
    DepthRecorder recorder;
    std::size_t points = 0;
    for (auto _ : state) {
        recorder.Take(before);
        const DepthChanges changes = recorder.ChangesTo(dlg.Relief().points);
        points = changes.PointCount();
        benchmark::DoNotOptimize(changes);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_RecordSweepStep)->Unit(benchmark::kMicrosecond);

// What recording costs the accepted third click of the full-face ellipse:
// two windows, one with a history, clicked in turn so that both see the same
// load of the machine. The history starts empty and grows (cap_mib:64, as in
// a session below the cap), or is held at 1 MiB so that it reuses the
// memory of the steps it drops.
void BM_RecordingCost(benchmark::State& state) {
    ThirdClick plain(state.range(0) != 0);
    ThirdClick recorded(state.range(0) != 0);
    ReliefHistory history(*recorded.window, static_cast<std::size_t>(state.range(1)) << 20);
    double plainSeconds = 0.0;
    double recordedSeconds = 0.0;
    bool plainFirst = true;
    for (auto _ : state) {
        if (plainFirst) plainSeconds += plain.Time();
        recordedSeconds += recorded.Time();
        if (!plainFirst) plainSeconds += plain.Time();
        plainFirst = !plainFirst;
    }
    const auto perClick = [&state](double seconds) {
        return seconds * 1e6 / static_cast<double>(state.iterations());
    };
    state.counters["plain_us"] = perClick(plainSeconds);
    state.counters["recorded_us"] = perClick(recordedSeconds);
    state.counters["extra_pct"] = (recordedSeconds / plainSeconds - 1.0) * 100.0;
    if (!history.CanUndo()) state.SkipWithError("no step was recorded");
}
BENCHMARK(BM_RecordingCost)
    ->ArgNames({"average", "cap_mib"})
    ->ArgsProduct({{0, 1}, {64, 1}})
    ->Unit(benchmark::kMillisecond);

// ReliefHistory::Undo and Redo in turn on the sample face after the
// full-face raise: model, all four views (the photograph read from disk),
// observers.
void BM_UndoRedoWithViews(benchmark::State& state) {
    BenchWindow window;
    CZelkDlg& dlg = *window;
    ReliefHistory history(dlg);
    window.host.QueueAnswer(std::string(VORNEL_SOURCE_DIR) + "/samples/face-130x150.bmp");
    dlg.SendCommand(ids::kOpenImage);
    dlg.SendCommand(ids::kRaiseMode);
    dlg.m_nClickPhase = 2;
    for (int k = 0; k < 4; ++k) dlg.m_pick[k] = kFullFacePick[k];
    window.host.SetCursor({kFullFaceThirdX, kFullFaceThirdY});
    dlg.SendLButtonDown();
    if (!history.CanUndo()) state.SkipWithError("the raise was not recorded");
    for (auto _ : state) {
        if (history.CanUndo())
            history.Undo();
        else
            history.Redo();
        benchmark::ClobberMemory();
    }
    if (!window.out.str().empty()) state.SkipWithError("a file error was reported");
}
BENCHMARK(BM_UndoRedoWithViews)->Unit(benchmark::kMicrosecond);

}  // namespace
