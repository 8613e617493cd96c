// The person's own colours measured: for each face bitmap given, its regions
// and own colours read as bench/person_colour_inputs.h does, the spread of
// the skin's colours (ΔE*ab from their median in CIELAB) in the photograph
// and in the own colours printed, and both pictures and the regions written
// as PPM files for a look.
//
//   own_colour_eval OUT_DIR FACE.bmp...
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/bench_window.h"
#include "bench/person_colour_inputs.h"
#include "face/landmark_model_loader.h"
#include "face/own_colours.h"
#include "paint/cielab.h"
#include "ui/control_ids.h"

namespace {

// A colour per region to see them by.
constexpr Rgb8 kRegionColours[kPaintRegionCount] = {
    {0, 0, 0},     {240, 200, 170}, {120, 60, 20},  {30, 30, 200},  {220, 30, 60},
    {250, 150, 0}, {90, 200, 60},   {60, 200, 220}, {160, 160, 160}};

void WritePpm(const std::filesystem::path& path, const FacePicture& picture) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(picture.rgb.data()),
              static_cast<std::streamsize>(picture.rgb.size()));
}

double Quantile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * (values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// ΔE*ab of each skin pixel from the skin's median (channel by channel) in CIELAB.
std::vector<double> SkinSpread(const FacePicture& picture,
                               const std::vector<PaintRegion>& regions) {
    std::vector<Lab> skin;
    for (std::size_t i = 0; i < regions.size(); ++i)
        if (regions[i] == PaintRegion::Skin)
            skin.push_back(
                LabOf({picture.rgb[3 * i], picture.rgb[3 * i + 1], picture.rgb[3 * i + 2]}));
    std::vector<double> l, a, b;
    for (const Lab& c : skin) l.push_back(c.l), a.push_back(c.a), b.push_back(c.b);
    const Lab median{static_cast<float>(Quantile(l, 0.5)), static_cast<float>(Quantile(a, 0.5)),
                     static_cast<float>(Quantile(b, 0.5))};
    std::vector<double> spread;
    for (const Lab& c : skin) spread.push_back(std::sqrt(DeltaE76Squared(c, median)));
    return spread;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: own_colour_eval OUT_DIR FACE.bmp...\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::filesystem::create_directories(outDir);
    LandmarkFinder* finder = LandmarkModelLoader::Shared().Wait();
    if (finder == nullptr) {
        std::cerr << "no landmark model\n";
        return 1;
    }
    std::printf("%-12s %6s %10s %10s %10s %10s %8s\n", "face", "skin", "photo p50", "photo p90",
                "own p50", "own p90", "ms");
    for (int a = 2; a < argc; ++a) {
        BenchWindow window;
        window.host.QueueAnswer(argv[a]);
        window->SendCommand(ids::kOpenImage);
        const ReliefView relief = window->Relief();
        const std::string name = std::filesystem::path(argv[a]).stem().string();
        const std::optional<FoundFace> found = finder->Find(relief);
        if (!found) {
            std::printf("%s: no face found\n", name.c_str());
            continue;
        }
        const FacePicture photo = PictureOf(relief);
        const auto start = std::chrono::steady_clock::now();
        const PersonReading in = ReadSamplePerson(photo, found->Guide());
        const std::vector<PaintRegion>& regions = in.regions;
        const FacePicture own = OwnColours(photo, regions, in.normals, in.shading.light);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // The skin measured: inside the jaw line and brows, less the features.
        RegionInputs faceAlone = in.regionInputs;
        std::fill(faceAlone.face.begin(), faceAlone.face.end(), 0);
        faceAlone.dark.clear();
        const std::vector<PaintRegion> measured = PersonRegions(faceAlone);
        const std::vector<double> before = SkinSpread(photo, measured);
        const std::vector<double> after = SkinSpread(own, measured);
        std::printf("%-12s %6zu %10.1f %10.1f %10.1f %10.1f %8.1f\n", name.c_str(), before.size(),
                    Quantile(before, 0.5), Quantile(before, 0.9), Quantile(after, 0.5),
                    Quantile(after, 0.9), ms);

        FacePicture map = photo;
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const Rgb8 c = kRegionColours[static_cast<int>(regions[i])];
            map.rgb[3 * i] = c.r, map.rgb[3 * i + 1] = c.g, map.rgb[3 * i + 2] = c.b;
        }
        // Each measured skin pixel's ΔE*ab from the skin's median, 10 grey
        // levels a unit.
        FacePicture spread{photo.width, photo.height, std::vector<std::uint8_t>(photo.rgb.size())};
        std::size_t k = 0;
        for (std::size_t i = 0; i < measured.size(); ++i) {
            if (measured[i] != PaintRegion::Skin) continue;
            const auto grey = static_cast<std::uint8_t>(std::min(255.0, 10 * after[k++]));
            std::fill_n(spread.rgb.begin() + static_cast<std::ptrdiff_t>(3 * i), 3, grey);
        }
        WritePpm(outDir / (name + "-spread.ppm"), spread);
        WritePpm(outDir / (name + "-photo.ppm"), photo);
        WritePpm(outDir / (name + "-own.ppm"), own);
        WritePpm(outDir / (name + "-regions.ppm"), map);
    }
    return 0;
}
