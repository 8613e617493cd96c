/*
 * Prepares headless windows for benchmarks and times a single click on them. The model is either
 * filled with computed points or opened from the sample picture. The first two clicks are then
 * written straight into the window's state, so that only the third goes through the button
 * handler.
 */
#include "bench/bench_window.h"

#include <ctime>
#include <string>

#include "ui/control_ids.h"

namespace {

// The remainder runs from 0 to 40, giving steps of a quarter; i = 1 gives 6 / 4 = 1.5.
float DepthOf(int i) { return static_cast<float>(i * 7919 % 41) / 4.0f; }

}  // namespace

BenchWindow::BenchWindow()
    : host("/tmp/vornel-bench/vornel", out), dlg(std::make_unique<CZelkDlg>(host)) {
    dlg->InitDialog();
}

void SetBenchModel(CZelkDlg& dlg) {
    dlg.m_nImageWidth = kBenchWidth;
    dlg.m_nImageHeight = kBenchHeight;
    dlg.m_nPointCount = kBenchPoints;
    for (int i = 0; i < kBenchPoints; ++i) {
        // Rows run from the bottom up: i = 0 is column 0 of row 149, i = 130 column 0 of row 148.
        dlg.m_points[i] = {DepthOf(i), static_cast<float>(i % kBenchWidth),
                           static_cast<float>(kBenchHeight - 1 - i / kBenchWidth)};
        dlg.m_colors[i][0] = static_cast<std::uint8_t>(i);
        dlg.m_colors[i][1] = static_cast<std::uint8_t>(i >> 8);
        dlg.m_colors[i][2] = 90;
    }
    dlg.m_bImageLoaded = 1;
}

void ResetBenchDepths(CZelkDlg& dlg) {
    for (int i = 0; i < kBenchPoints; ++i) dlg.m_points[i].x = DepthOf(i);
}

void RaiseSampleFace(BenchWindow& window) {
    window.host.QueueAnswer(std::string(VORNEL_SOURCE_DIR) + "/samples/face-130x150.bmp");
    window->SendCommand(ids::kOpenImage);
    window->SendCommand(ids::kRaiseMode);
    window->m_nClickPhase = 2;
    for (int k = 0; k < 4; ++k) window->m_pick[k] = kFullFacePick[k];
    window.host.SetCursor({kFullFaceThirdX, kFullFaceThirdY});
    window->SendLButtonDown();
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

ThirdClick::ThirdClick(bool average) {
    SetBenchModel(*window);
    window->SendCommand(average ? ids::kAverageMode : ids::kRaiseMode);
    window.host.SetCursor({kFullFaceThirdX, kFullFaceThirdY});
}

double ThirdClick::Time() {
    // Depths and click state are put back before the clock is read, so each call starts alike and
    // only the click is measured.
    ResetBenchDepths(*window);
    window->m_nClickPhase = 2;
    for (int k = 0; k < 4; ++k) window->m_pick[k] = kFullFacePick[k];
    const double start = ThreadSeconds();
    window->SendLButtonDown();
    return ThreadSeconds() - start;
}
