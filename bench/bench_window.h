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

// A 130 x 150 model set directly, as a load leaves it, with uneven depths
// (0 to 10) so that no point takes a shortcut.
void SetBenchModel(CZelkDlg& dlg);
// Depths back to the uneven start.
void ResetBenchDepths(CZelkDlg& dlg);
