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
    if (argc != 2) {
        std::fprintf(stderr, "usage: face_floor FACE.bmp\n");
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
    const KeyPoints keys = KeyPointsOf(found->landmarks);
    for (const BitmapPoint& p : keys) std::printf("%.2f %.2f\n", p.x, p.y);
    return 0;
}
