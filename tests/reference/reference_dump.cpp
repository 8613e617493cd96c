// Runs the window logic on a model built from a named pattern, applies the
// actions given on the command line and prints the model, the views and the
// tool state, for check_against_model.py to compare with its own model.
//
//   reference_dump W H PATTERN ACTION...
//   ACTION: angles H V | step N | raise | average | click X Y | front | sections
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/test_window.h"

namespace {

// Fills the dialog with a repeatable model, runs the command-line actions on it in order and
// prints the result once at the end, so only the final state shows. Depths, view points and tool
// values are printed as raw bits, which lets the comparison be exact instead of depending on
// decimal rounding. A bad action ends the run before anything reaches standard output.
float DepthOf(const std::string& pattern, int i) {
    // Runs from -2.5 to 5 in steps of an eighth, which a float holds exactly. Point 1 gives 7919 %
    // 61 = 50, so (50 - 20) / 8 = 3.75.
    if (pattern == "mixed") return static_cast<float>((i * 7919 % 61 - 20) / 8.0);
    if (pattern == "positive") return static_cast<float>((i * 7919 % 41) / 4.0);
    // An unknown pattern name is not an error; it gives a flat model.
    return 0.0f;
}

// Points are stored row by row with z counting down, so index 0 has the highest z. In a 4 x 3
// model, point 5 is in column 1 with z = 3 - 1 - 1 = 1.
void BuildModel(CZelkDlg& dlg, int width, int height, const std::string& pattern) {
    dlg.m_nImageWidth = width;
    dlg.m_nImageHeight = height;
    dlg.m_nPointCount = width * height;
    for (int i = 0; i < width * height; ++i) {
        dlg.m_points[i] = {DepthOf(pattern, i), static_cast<float>(i % width),
                           static_cast<float>(height - 1 - i / width)};
        dlg.m_colors[i][0] = static_cast<std::uint8_t>(i * 3 % 256);
        dlg.m_colors[i][1] = static_cast<std::uint8_t>(i * 7 % 256);
        dlg.m_colors[i][2] = static_cast<std::uint8_t>((i * 11 + 5) % 256);
    }
}

// Copying the bytes keeps differences that a printed decimal could hide, such as 0 against -0. The
// argument's type picks the overload, so a float needs %08x and a double %016llx.
unsigned Bits(float value) {
    unsigned bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

unsigned long long Bits(double value) {
    unsigned long long bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void PrintSurface(const char* name, const ViewSurface& surface) {
    std::printf("%s", name);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) std::printf(" %06x", surface.GetPixel(x, y));
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Three arguments are enough: with no action the untouched model is dumped.
    if (argc < 4) {
        std::fprintf(stderr, "usage: reference_dump W H PATTERN ACTION...\n");
        return 2;
    }
    TestWindow window;
    CZelkDlg& dlg = *window;
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    BuildModel(dlg, width, height, argv[3]);

    for (int a = 4; a < argc; ++a) {
        const std::string action = argv[a];
        // Each action takes its arguments by moving the loop index on. If too few are left the
        // condition fails, and the action ends up in the unknown branch with exit code 2.
        if (action == "angles" && a + 2 < argc) {
            dlg.m_nAngleH = std::atoi(argv[++a]);
            dlg.m_nAngleV = std::atoi(argv[++a]);
            dlg.DrawFrontView();
        } else if (action == "step" && a + 1 < argc) {
            // Only sets the value; unlike angles, it redraws nothing.
            dlg.m_nHeightStep = std::atoi(argv[++a]);
        } else if (action == "raise") {
            dlg.OnRaiseMode();
        } else if (action == "average") {
            dlg.OnAverageMode();
        } else if (action == "click" && a + 2 < argc) {
            const int x = std::atoi(argv[++a]);
            const int y = std::atoi(argv[++a]);
            // The press is sent without a position, so the cursor has to be in place first.
            window.host.SetCursor({x, y});
            dlg.SendLButtonDown();
        } else if (action == "front") {
            dlg.DrawFrontView();
        } else if (action == "sections") {
            dlg.DrawSideSections();
            dlg.DrawTopSections();
        } else {
            std::fprintf(stderr, "unknown action %s\n", action.c_str());
            return 2;
        }
    }

    const int count = width * height;
    std::printf("depths");
    for (int i = 0; i < count; ++i) std::printf(" %08x", Bits(dlg.m_points[i].x));
    std::printf("\nview");
    for (int i = 0; i < count; ++i)
        std::printf(" %08x %08x %08x", Bits(dlg.m_viewPoints[i].x), Bits(dlg.m_viewPoints[i].y),
                    Bits(dlg.m_viewPoints[i].z));
    std::printf("\n");
    PrintSurface("front", dlg.m_frontView);
    PrintSurface("side", dlg.m_sideSectionView);
    PrintSurface("top", dlg.m_topSectionView);
    std::printf("state %d %d %016llx", dlg.m_nClickPhase, dlg.m_nClickCount,
                Bits(dlg.m_dRingHeight));
    // Follows the ring height on the same state line, with 16 digits for each double.
    for (double p : dlg.m_pick) std::printf(" %016llx", Bits(p));
    std::printf("\nmode %s\nprompt %s\n", dlg.m_strMode.c_str(), dlg.m_strPrompt.c_str());
    return 0;
}
