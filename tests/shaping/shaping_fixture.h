#pragma once

#include "support/test_window.h"
#include "ui/control_ids.h"
#include "views/model_fixture.h"

// A window holding a 130 x 150 model, clicked on through the host's pointer.
struct ShapingWindow {
    explicit ShapingWindow(const std::function<float(int)>& depthOf = [](int) { return 0.0f; }) {
        SetModel(*window, 130, 150, depthOf);
    }
    void Click(int x, int y) {
        window.host.SetCursor({x, y});
        window->SendLButtonDown();
    }
    CZelkDlg& operator*() { return *window; }
    CZelkDlg* operator->() { return window.dlg.get(); }
    // Front view pixel under client point (x, y).
    ColorRef FrontAt(int x, int y) { return window->m_frontView.GetPixel(x - 136, y - 8); }

    TestWindow window;
};

inline constexpr char kFirstEndPrompt[] = "楕円の長い直径の端をクリックしてください";
inline constexpr char kOtherEndPrompt[] = "もう片方の端をクリックしてください";
inline constexpr char kShortEndPrompt[] = "楕円の短い直系の端をクリックしてください";
inline constexpr char kRaiseCaption[] = "高低を付けます";
inline constexpr char kAverageCaption[] = "平均を付けます";
