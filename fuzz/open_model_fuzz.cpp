// Arbitrary model bytes with an arbitrary companion bitmap. The input is
// split: two little-endian bytes give the companion's length, the companion
// follows, the rest is the model file.
#include "fuzz/fuzz_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Window window;
    CZelkDlg& dlg = *window.dlg;
    if (size < 2) return 0;
    std::string model;
    fuzz::WriteModelInput(data, size, model);

    const fuzz::Snapshot& before = fuzz::TakeSnapshot(dlg);
    window.host.QueueAnswer(model);
    dlg.SendCommand(ids::kOpenModel);
    const std::string output = window.TakeOutput();
    if (fuzz::WasRefused(output) && !before.Same(dlg)) fuzz::Fail("a refusal changed the window");
    fuzz::CheckCapacity(dlg);
    if (!fuzz::WasRefused(output)) fuzz::CheckDepthsAreNumbers(dlg);
    // Draw and shape on what was opened.
    dlg.SendCommand(ids::kTurnLeft5);
    dlg.SendCommand(ids::kTiltDown1);
    dlg.SendCommand(ids::kAverageMode);
    for (const ClientPoint click :
         {ClientPoint{140, 12}, ClientPoint{150, 20}, ClientPoint{146, 14}}) {
        window.host.SetCursor(click);
        dlg.SendLButtonDown();
    }
    window.TakeOutput();
    fuzz::CheckCapacity(dlg);
    fuzz::CheckDepthsAreNumbers(dlg);
    return 0;
}
