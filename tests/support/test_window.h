#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "platform/headless_host.h"
#include "ui/zelk_dlg.h"

// A main window on the headless host, created and initialised as at start-up.
// Everything the host prints (message boxes, file errors, ...) collects in out.
struct TestWindow {
    explicit TestWindow(const std::string& programDir = "/tmp/vornel-test-program/")
        : host(programDir + "vornel", out), dlg(std::make_unique<CZelkDlg>(host)) {
        dlg->InitDialog();
    }
    // Takes what was printed so far and starts afresh.
    std::string TakeOutput() {
        std::string text = out.str();
        out.str("");
        return text;
    }
    CZelkDlg& operator*() { return *dlg; }
    CZelkDlg* operator->() { return dlg.get(); }

    std::ostringstream out;
    HeadlessHost host;
    std::unique_ptr<CZelkDlg> dlg;
};
