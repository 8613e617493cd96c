#pragma once

#include <memory>
#include <sstream>

#include "platform/headless_host.h"
#include "ui/zelk_dlg.h"

// A headless main window, initialised as at start-up, for timing the core.
struct BenchWindow {
    BenchWindow();
    CZelkDlg& operator*() { return *dlg; }
    CZelkDlg* operator->() { return dlg.get(); }

    std::ostringstream out;
    HeadlessHost host;
    std::unique_ptr<CZelkDlg> dlg;
};

inline constexpr int kBenchWidth = 130;
inline constexpr int kBenchHeight = 150;
inline constexpr int kBenchPoints = kBenchWidth * kBenchHeight;

// Clicks (145, 40), (255, 110), (185, 125): a large ellipse over most of the
// face (D about 65, 92 rings). The third point as the click leaves it, moved
// onto the bisector.
inline constexpr double kFullFacePick[6] = {
    145.0, 40.0, 255.0, 110.0, 173.02941176470586, 117.38235294117652};
inline constexpr int kFullFaceThirdX = 185;
inline constexpr int kFullFaceThirdY = 125;

// A 130 x 150 model set directly, as a load leaves it, with uneven depths
// (0 to 10) so that no point takes a shortcut.
void SetBenchModel(CZelkDlg& dlg);
// Depths back to the uneven start.
void ResetBenchDepths(CZelkDlg& dlg);

// The sample face (samples/face-130x150.bmp) opened and raised once with the
// full-face ellipse: a relief with a photograph's colours.
void RaiseSampleFace(BenchWindow& window);

// CPU seconds of the calling thread: what pairs of windows timed in turn compare.
double ThreadSeconds();

// A bench window ready for the third click of the full-face ellipse, raising
// or (average) averaging.
struct ThirdClick {
    explicit ThirdClick(bool average);
    // Thread CPU seconds of one accepted third click from the uneven start.
    double Time();
    BenchWindow window;
};
