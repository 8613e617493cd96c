// Arbitrary bytes swapped in under a loaded relief.
#include "fuzz/fuzz_window.h"
#include "fuzz/seed_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Window window;
    // Runs once per process: the window and its relief outlive each input, so every run must leave
    // them fit for the next.
    static const bool loaded = [] {
        const std::string face = fuzz::ScratchDir() + "face.bmp";
        const std::vector<std::uint8_t> bytes = fuzz::SeedBitmap(13, 11);
        fuzz::WriteFile(face, bytes.data(), bytes.size());
        window.host.QueueAnswer(face);
        window.dlg->SendCommand(ids::kOpenImage);
        return window.dlg->m_bImageLoaded == 1;
    }();
    if (!loaded) fuzz::Fail("the seed image did not load");
    CZelkDlg& dlg = *window.dlg;
    const std::string path = fuzz::ScratchDir() + "swap.bmp";
    fuzz::WriteFile(path, data, size);

    // Has to precede the command, being the state that both checks below compare with.
    const fuzz::Snapshot& before = fuzz::TakeSnapshot(dlg);
    window.host.QueueAnswer(path);
    dlg.SendCommand(ids::kSwapImage);
    const std::string output = window.TakeOutput();
    // Only a refusal must leave the whole snapshot as it was; an accepted swap may change other
    // state, but not the points compared below.
    if (fuzz::WasRefused(output) && !before.Same(dlg)) fuzz::Fail("a refusal changed the window");
    fuzz::CheckCapacity(dlg);
    // Compares the whole array, not just the points in use, whether the swap was accepted or
    // refused.
    if (std::memcmp(before.points, dlg.m_points, sizeof dlg.m_points) != 0)
        fuzz::Fail("a swap changed the relief");
    // Put the seed image back as the colour source for the next input.
    window.host.QueueAnswer(fuzz::ScratchDir() + "face.bmp");
    dlg.SendCommand(ids::kSwapImage);
    window.TakeOutput();
    return 0;
}
