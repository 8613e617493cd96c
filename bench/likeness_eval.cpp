// The face's shape from its shading, measured: for each face bitmap given,
// the average face placed by the landmarks found (rasterised at true
// proportions) as the reference, the light fitted and the departure solved,
// and reference + A x departure written as a float32 .npy (rows top first)
// for several A, for bench/likeness_eval.sh to score.
//
//   likeness_eval OUT_DIR FACE.bmp... [name=value ...]
//
// name=value sets a weight of the solve (smoothness, skinHold, paintedHold,
// borderHold, facingFloor, rounds, terms=4|9) or of the reference (blur, in
// cm). Prints each face's light and the solve's time.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_window.h"
#include "face/face_light.h"
#include "face/face_picture.h"
#include "face/face_warp.h"
#include "face/landmark_model_loader.h"
#include "face/mean_face.h"
#include "face/mesh_raster.h"
#include "face/relief_smoothing.h"
#include "face/shading_depth.h"
#include "ui/control_ids.h"

namespace {

// One file is written per amount. 0.0 gives the reference alone, the baseline that the other files
// are compared with, and 1.5 goes beyond the solved departure.
constexpr double kAmounts[] = {0.0, 0.25, 0.5, 0.75, 1.0, 1.5};
// The face's back behind the mesh's lowest point, as the face relief has it.
constexpr double kBackBehindMeshCm = 1.5;
// Landmarks left out of the pairs that place the average face in main.
constexpr int kInnerMouthCorners[] = {60, 64};

// Writes the grid row by row, with height before width in the shape. The caller must pass width x
// height values, since the count is not checked against the header.
void WriteNpy(const std::filesystem::path& path, const std::vector<double>& grid, int width,
              int height) {
    std::string header = "{'descr': '<f4', 'fortran_order': False, 'shape': (" +
                         std::to_string(height) + ", " + std::to_string(width) + "), }";
    // Eight bytes of magic and version plus two of header length. Spaces pad the whole to a
    // multiple of 64: for 130 x 150 the text has 63 characters, 10 + 63 + 1 = 74, so 54 spaces
    // bring it to 128.
    const std::size_t preamble = 10;
    while ((preamble + header.size() + 1) % 64 != 0) header += ' ';
    header += '\n';
    std::ofstream out(path, std::ios::binary);
    // The length is given because the string holds a zero byte, at which plain streaming would
    // stop.
    out.write("\x93NUMPY\x01\x00", 8);
    const std::uint16_t length = static_cast<std::uint16_t>(header.size());
    // Low byte first, as the format wants it: a padded header of 118 bytes is written as 118, 0.
    out.put(static_cast<char>(length & 0xff)).put(static_cast<char>(length >> 8));
    out << header;
    for (const double v : grid) {
        // The header promises little-endian float32, and the bytes go out in the machine's own
        // order, so this relies on a little-endian machine.
        const float f = static_cast<float>(v);
        out.write(reinterpret_cast<const char*>(&f), sizeof f);
    }
}

double SegmentDistance(BitmapPoint p, BitmapPoint a, BitmapPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    // The nearest point's place along the segment, held to its ends; a segment of no length counts
    // as its point a. For p (5, 3), a (0, 0), b (4, 0), t is 20/16, held to 1, and the distance is
    // hypot(1, 3), about 3.16.
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Marks the pixels inside the landmarks' polygon (closed) or line (open), or
// within `grow` pixels of it.
void MarkFeature(std::vector<std::uint8_t>& mask, int width, int height, const Landmarks& lm,
                 int first, int last, bool closed, double grow) {
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const BitmapPoint p{static_cast<double>(column), static_cast<double>(row)};
            bool inside = false;
            double nearest = 1e9;
            for (int k = first; k <= last; ++k) {
                const int next = k == last ? first : k + 1;
                // An open line has no edge from its last point back to its first.
                if (k == last && !closed) break;
                const BitmapPoint a = lm[k], b = lm[next];
                nearest = std::min(nearest, SegmentDistance(p, a, b));
                // Each edge crossed to the right of p flips inside, so an odd count means within
                // the polygon. The first test also rules out level edges, which would divide by
                // zero.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                    inside = !inside;
            }
            // The flips of an open line mean nothing, so only its distance counts. Pixels are only
            // ever set, so features may overlap.
            if ((closed && inside) || nearest <= grow)
                mask[static_cast<std::size_t>(row) * width + column] = 1;
        }
}

std::vector<std::uint8_t> PaintedFeatures(const Landmarks& lm, int width, int height) {
    // Margins scale with the face: at 30 pixels between the eyes the brows grow by 3 pixels and
    // the lips by 1.5.
    const double eyes = EyeDistance(KeyPointsOf(lm));
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height, 0);
    MarkFeature(mask, width, height, lm, 17, 21, false, 0.10 * eyes);  // brows
    MarkFeature(mask, width, height, lm, 22, 26, false, 0.10 * eyes);
    MarkFeature(mask, width, height, lm, 36, 41, true, 0.08 * eyes);  // eyes
    MarkFeature(mask, width, height, lm, 42, 47, true, 0.08 * eyes);
    MarkFeature(mask, width, height, lm, 48, 59, true, 0.05 * eyes);  // lips
    MarkFeature(mask, width, height, lm, 31, 35, false, 0.06 * eyes);  // nostrils
    return mask;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: likeness_eval OUT_DIR FACE.bmp... [name=value ...]\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::vector<std::string> faces;
    std::map<std::string, double> set;
    for (int a = 2; a < argc; ++a) {
        const std::string arg = argv[a];
        // Any argument with an equals sign is a setting, wherever it stands, so a bitmap's path
        // must not contain one.
        const auto eq = arg.find('=');
        if (eq == std::string::npos) faces.push_back(arg);
        else set[arg.substr(0, eq)] = std::stod(arg.substr(eq + 1));
    }
    ShadingOptions options;
    // Overwrites a weight only when it was given, so the others keep the defaults of
    // ShadingOptions.
    const auto take = [&](const char* name, double& value) {
        if (set.contains(name)) value = set[name];
    };
    take("smoothness", options.smoothness);
    take("skinHold", options.skinHold);
    take("paintedHold", options.paintedHold);
    take("borderHold", options.borderHold);
    take("facingFloor", options.facingFloor);
    take("paintedShare", options.paintedShare);
    if (set.contains("rounds")) options.rounds = static_cast<int>(set["rounds"]);
    // Only 9 changes the terms; any other value leaves the default.
    if (set.contains("terms") && set["terms"] == 9) options.terms = LightTerms::SecondOrder;
    const double blurCm = set.contains("blur") ? set["blur"] : 0.0;

    LandmarkFinder* finder = LandmarkModelLoader::Shared().Wait();
    if (finder == nullptr) {
        std::cerr << "no landmark model\n";
        return 1;
    }
    std::filesystem::create_directories(outDir);
    for (const std::string& face : faces) {
        // A fresh window for each face, so no state of the previous picture carries over.
        BenchWindow window;
        window.host.QueueAnswer(face);
        window->SendCommand(ids::kOpenImage);
        const ReliefView relief = window->Relief();
        const std::optional<Landmarks> lm = finder->Find(relief);
        // The stem names the output files, so two bitmaps with the same stem in different folders
        // overwrite each other's results.
        const std::string name = std::filesystem::path(face).stem().string();
        if (!lm) {
            std::cout << name << ": no face found\n";
            // A face not found is skipped without changing the exit code.
            continue;
        }
        const int width = relief.width, height = relief.height;
        std::vector<mean_face::FrontalPoint> from;
        std::vector<BitmapPoint> to;
        for (int i = 0; i < kLandmarkCount; ++i) {
            // Skipping before both pushes keeps from and to paired index by index.
            if (std::ranges::find(kInnerMouthCorners, i) != std::end(kInnerMouthCorners)) continue;
            from.push_back(mean_face::Landmark(i));
            to.push_back((*lm)[i]);
        }
        const FaceWarp warp(from, to);
        // Pixels per centimetre at this face's size, from the same eye distance measured in both
        // units.
        const double unit = EyeDistance(KeyPointsOf(*lm)) / mean_face::kEyeDistanceCm;
        ShadingInputs in;
        in.width = width;
        in.height = height;
        in.reference = RasterizeFace(warp, width, height, unit,
                                     mean_face::LowestZ() - kBackBehindMeshCm);
        // The blur is given in centimetres and scaled to the picture, so one setting suits faces
        // of different sizes. It must come before the solve, which starts from this reference.
        if (blurCm > 0) BlurDefined(in.reference, width, height, blurCm * warp.Scale());
        in.luminance = LinearLuminance(PictureOf(relief));
        // Every pixel counts as skin here; no person's outline is read.
        in.skin.assign(in.reference.size(), 1);
        in.painted = PaintedFeatures(*lm, width, height);

        // Only the solve is timed, not the landmarks, the rasterising or the writing.
        const auto start = std::chrono::steady_clock::now();
        const ShadingRelief solved = SolveShadingDepth(in, options);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const SurfaceNormal d = solved.light.Direction();
        std::printf("%s: light (%.3f %.3f %.3f) ambient/direct %.3f, %.1f ms\n", name.c_str(), d.x,
                    d.y, d.z,
                    solved.light.Coefficients()[0] /
                        std::hypot(solved.light.Coefficients()[1], solved.light.Coefficients()[2],
                                   solved.light.Coefficients()[3]),
                    ms);
        for (const double amount : kAmounts) {
            std::vector<double> out(in.reference.size());
            // Pixels where the reference is undefined are written as 0, keeping NaN out of the
            // file. Elsewhere a reference of 4 with departure 0.4 at amount 0.5 gives 4.2.
            for (std::size_t i = 0; i < out.size(); ++i)
                out[i] = std::isnan(in.reference[i]) ? 0.0
                                                     : in.reference[i] + amount * solved.departure[i];
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, "-%.2f.npy", amount);
            WriteNpy(outDir / (name + suffix), out, width, height);
        }
    }
    return 0;
}
