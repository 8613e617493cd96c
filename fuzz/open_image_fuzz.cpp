// Arbitrary bytes opened as a bitmap: a clear refusal with nothing changed, or
// a model within the capacity.
#include "fuzz/fuzz_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Window window;
    CZelkDlg& dlg = *window.dlg;
    const std::string path = fuzz::ScratchDir() + "input.bmp";
    fuzz::WriteFile(path, data, size);

    const fuzz::Snapshot& before = fuzz::TakeSnapshot(dlg);
    window.host.QueueAnswer(path);
    dlg.SendCommand(ids::kOpenImage);
    const std::string output = window.TakeOutput();
    if (fuzz::WasRefused(output) && !before.Same(dlg)) fuzz::Fail("a refusal changed the window");
    fuzz::CheckCapacity(dlg);
    // Exercise the readers of the loaded file once more.
    dlg.SendCommand(ids::kRemoveGrid);
    dlg.SendCommand(ids::kAttachGrid);
    dlg.SendCommand(ids::kTurnLeft5);
    window.TakeOutput();
    fuzz::CheckCapacity(dlg);
    return 0;
}
