// The floor of `vornel-cli shape`: a bare program that only loads the same
// landmark model and finds the same points on the same bitmap, and prints
// them. `vornel-cli shape` cannot be faster than this; see bench/README.md.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "face/landmark_finder.h"
#include "platform/headless_host.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

int main(int argc, char** argv) {
    const bool allLandmarks = argc == 3 && std::string(argv[2]) == "--landmarks";
    if (argc != 2 && !allLandmarks) {
        std::fprintf(stderr, "usage: face_floor FACE.bmp [--landmarks]\n");
        return 2;
    }
    std::ostringstream ignored;
    HeadlessHost host("face_floor", ignored);
    auto window = std::make_unique<CZelkDlg>(host);
    window->InitDialog();
    host.QueueAnswer(std::string(argv[1]));
    window->SendCommand(ids::kOpenImage);
    // dlib alone: no face-mesh network.
    LandmarkFinder finder(LandmarkModelPath(), "");
    const std::optional<FoundFace> found = finder.Find(window->Relief());
    if (!found) return 1;
    // All 68 points for the painting check (bench/paint_check.py).
    if (allLandmarks) {
        for (const BitmapPoint& p : found->landmarks) std::printf("%.3f %.3f\n", p.x, p.y);
        return 0;
    }
    const KeyPoints keys = KeyPointsOf(found->landmarks);
    for (const BitmapPoint& p : keys) std::printf("%.2f %.2f\n", p.x, p.y);
    return 0;
}
