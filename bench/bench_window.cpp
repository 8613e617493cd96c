#include "bench/bench_window.h"

namespace {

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
