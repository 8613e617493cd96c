// Exporting the 130 x 150 bench model: the solid built from the model's
// depths and encoded into memory in each format, one vertex per point and
// at the default cell of 0.2 mm (N = 4 at 100 mm, about 620 000 triangles).
// The photograph's colours are read once beforehand (a file read, not part
// of the encoding).
#include <benchmark/benchmark.h>

#include "bench/bench_window.h"
#include "export/height_map.h"
#include "export/obj_file.h"
#include "export/ply_file.h"
#include "export/png_file.h"
#include "export/relief_export.h"
#include "export/relief_solid.h"
#include "export/solid_painting.h"
#include "export/stl_file.h"
#include "export/three_mf_file.h"
#include "mesh/photo_colours.h"
#include "mesh/relief_mesh.h"
#include "mesh/smooth_surface.h"
#include "paint/automatic_palette.h"
#include "paint/paint_options.h"
#include "paint/paint_region.h"
#include "paint/region_palette.h"
#include "paint/surface_painting.h"
#include "ui/control_ids.h"

namespace {

struct ExportBench {
    ExportBench() {
        SetBenchModel(*window);
        relief = window->Relief();
        photo = PhotoColours(relief);
    }
    ReliefSolid Solid() const {
        return BuildReliefSolid(BuildReliefMesh(relief, photo), ExportSize{});
    }
    // At the default cell: 100 / 129 mm between points, 4 x 4 cells each.
    ReliefSolid FineSolid() const {
        ProgressMeter quiet;
        return BuildFineSolid(relief, photo, ExportSize{}, kDefaultSplit, quiet);
    }
    static constexpr int kDefaultSplit = 4;
    BenchWindow window;
    ReliefView relief;
    std::vector<Rgb8> photo;
};

template <typename Encode>
void RunExport(benchmark::State& state, Encode encode) {
    const ExportBench bench;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = encode(bench);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["triangles"] = static_cast<double>(bench.Solid().triangles.size());
}

void BM_ExportStl(benchmark::State& state) {
    RunExport(state, [](const ExportBench& b) { return EncodeStl(b.Solid()).size(); });
}
BENCHMARK(BM_ExportStl)->Unit(benchmark::kMicrosecond);

void BM_ExportThreeMf(benchmark::State& state) {
    RunExport(state, [](const ExportBench& b) { return EncodeThreeMf(b.Solid()).size(); });
}
BENCHMARK(BM_ExportThreeMf)->Unit(benchmark::kMicrosecond);

// Painting needs a photograph's colours (the bench model's are stripes): the
// sample face, raised once over most of it, exported plain and painted.
struct FaceBench {
    FaceBench() {
        RaiseSampleFace(window);
        relief = window->Relief();
        photo = PhotoColours(relief);
    }
    ReliefSolid Solid() const {
        return BuildReliefSolid(BuildReliefMesh(relief, photo), ExportSize{});
    }
    ReliefSolid FineSolid() const {
        ProgressMeter quiet;
        return BuildFineSolid(relief, photo, ExportSize{}, ExportBench::kDefaultSplit, quiet);
    }
    BenchWindow window;
    ReliefView relief;
    std::vector<Rgb8> photo;
};

// The sample face's regions laid by hand as the face's finding labels them:
// ellipses in the picture's pixels (row from the top), one label per point
// in the model's order (bottom row first).
std::vector<PaintRegion> SampleFaceRegions(int columns, int rows) {
    struct Ellipse {
        double x, y, rx, ry;
        PaintRegion region;
        bool Holds(int px, int py) const {
            const double u = (px - x) / rx, v = (py - y) / ry;
            return u * u + v * v <= 1.0;
        }
    };
    // Checked in turn, the first that holds a point labels it.
    static constexpr Ellipse kParts[] = {
        {47, 58, 8, 2.5, PaintRegion::Brows},    {76, 58, 8, 2.5, PaintRegion::Brows},
        {45, 66, 6, 2.5, PaintRegion::Eyes},     {77, 67, 6, 2.5, PaintRegion::Eyes},
        {62, 97, 14, 5, PaintRegion::Lips},      {56, 86, 2, 2, PaintRegion::FaceDetail},
        {67, 86, 2, 2, PaintRegion::FaceDetail}, {64, 80, 32, 33, PaintRegion::Skin},
        {64, 55, 55, 52, PaintRegion::Hair},
    };
    constexpr int kBelowChin = 110;
    constexpr int kShoulders = 115;
    std::vector<PaintRegion> regions(static_cast<std::size_t>(columns) *
                                     static_cast<std::size_t>(rows));
    for (int py = 0; py < rows; ++py)
        for (int px = 0; px < columns; ++px) {
            PaintRegion region =
                py > kBelowChin && px < kShoulders ? PaintRegion::Clothes : PaintRegion::Background;
            for (const Ellipse& part : kParts)
                if (part.Holds(px, py)) {
                    region = part.region;
                    break;
                }
            regions[static_cast<std::size_t>((rows - 1 - py) * columns + px)] = region;
        }
    return regions;
}

PaintOptions TypedPalette() {
    PaintOptions options;
    ParseFilaments("#F0E0D0,#202020,#A06040,#6080C0", options);
    return options;
}

template <typename Encode>
void RunFaceExport(benchmark::State& state, Encode encode) {
    const FaceBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(encode(bench));
}

void BM_ExportThreeMfFace(benchmark::State& state) {
    RunFaceExport(state, [](const FaceBench& b) { return EncodeThreeMf(b.Solid()).size(); });
}
BENCHMARK(BM_ExportThreeMfFace)->Unit(benchmark::kMicrosecond);

// Four filaments chosen from the photograph (k-means included), and a typed
// palette of four.
void BM_ExportThreeMfFacePainted(benchmark::State& state) {
    RunFaceExport(state, [](const FaceBench& b) {
        const ReliefSolid solid = b.Solid();
        return EncodeThreeMf(solid, PaintSolid(solid, ExportSize{}, PaintOptions{})).size();
    });
}
BENCHMARK(BM_ExportThreeMfFacePainted)->Unit(benchmark::kMicrosecond);

void BM_ExportThreeMfFacePaintedPalette(benchmark::State& state) {
    RunFaceExport(state, [](const FaceBench& b) {
        const ReliefSolid solid = b.Solid();
        return EncodeThreeMf(solid, PaintSolid(solid, ExportSize{}, TypedPalette())).size();
    });
}
BENCHMARK(BM_ExportThreeMfFacePaintedPalette)->Unit(benchmark::kMicrosecond);

// The whole export at the default fine cell (0.2 mm: each cell between four
// points cut 4 x 4, 615 000 surface triangles), plain and painted with four
// filaments chosen from the photograph.
std::size_t FineExport(const FaceBench& b, std::optional<PaintOptions> paint) {
    ExportOptions options;
    options.paint = std::move(paint);
    return EncodeExport(ExportJobOf(b.relief, ExportFormat::ThreeMf, options, "bench.3mf"))[0]
        .bytes.size();
}

void BM_ExportThreeMfFaceFine(benchmark::State& state) {
    RunFaceExport(state, [](const FaceBench& b) { return FineExport(b, std::nullopt); });
}
BENCHMARK(BM_ExportThreeMfFaceFine)->Unit(benchmark::kMillisecond);

void BM_ExportThreeMfFaceFinePainted(benchmark::State& state) {
    RunFaceExport(state, [](const FaceBench& b) { return FineExport(b, PaintOptions{}); });
}
BENCHMARK(BM_ExportThreeMfFaceFinePainted)->Unit(benchmark::kMillisecond);

// The painting's parts alone: the automatic palette, and each triangle's
// filament with the islands merged for the typed palette.
void BM_ChooseFilaments(benchmark::State& state) {
    RunFaceExport(state, [](const FaceBench& b) { return ChooseFilaments(b.photo, 4).Count(); });
}
BENCHMARK(BM_ChooseFilaments)->Unit(benchmark::kMicrosecond);

// Four filaments chosen by region from the sample face's colours (standing
// in for its own colours) with the regions above.
void BM_ChooseFilamentsByRegion(benchmark::State& state) {
    const FaceBench bench;
    const std::vector<PaintRegion> regions =
        SampleFaceRegions(bench.relief.width, bench.relief.height);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChooseFilamentsByRegion(bench.photo, regions, 4).Count());
}
BENCHMARK(BM_ChooseFilamentsByRegion)->Unit(benchmark::kMicrosecond);

// The whole painting at the default cell as an export paints it, four
// filaments chosen and islands below 1 mm² merged: own:0 from the
// photograph, own:1 from the same colours given as own colours with the
// regions (the palette by region, the features kept by the clean-up).
void BM_PaintFineSurface(benchmark::State& state) {
    const FaceBench bench;
    const ReliefSolid solid = bench.FineSolid();
    const std::vector<PaintRegion> regions =
        SampleFaceRegions(bench.relief.width, bench.relief.height);
    const int columns = solid.PointColumns();
    const int rows = solid.PointRows();
    const SurfaceToPaint surface{
        std::span<const Vec3>(solid.positions),
        std::span<const Triangle>(solid.triangles).first(solid.surfaceTriangles),
        ExportSize{}.widthMm / (columns - 1), 1.0};
    const bool own = state.range(0) != 0;
    const OwnColours ownColours = own ? OwnColours{solid.photo, regions} : OwnColours{};
    for (auto _ : state) {
        const PaintedSurface painted =
            PaintSurface(surface, columns, rows, solid.photo, PaintOptions{}, ownColours);
        benchmark::DoNotOptimize(painted.filaments.data());
    }
    state.counters["triangles"] = static_cast<double>(solid.surfaceTriangles);
}
BENCHMARK(BM_PaintFineSurface)->ArgName("own")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PaintSolid(benchmark::State& state) {
    const FaceBench bench;
    const ReliefSolid solid = bench.Solid();
    const PaintOptions options = TypedPalette();
    for (auto _ : state) {
        const SolidPainting painting = PaintSolid(solid, ExportSize{}, options);
        benchmark::DoNotOptimize(painting.filaments.data());
    }
}
BENCHMARK(BM_PaintSolid)->Unit(benchmark::kMicrosecond);

// The 3MF's model part written, its compression set aside.
void BM_ThreeMfModelXml(benchmark::State& state) {
    RunExport(state, [](const ExportBench& b) { return ThreeMfModelXml(b.Solid()).size(); });
}
BENCHMARK(BM_ThreeMfModelXml)->Unit(benchmark::kMicrosecond);

void BM_ExportObj(benchmark::State& state) {
    RunExport(state, [](const ExportBench& b) {
        const ObjFiles files = EncodeObj(b.Solid(), false, "bench.mtl", "bench.png");
        return files.obj.size() + files.mtl.size() + files.texture.size();
    });
}
BENCHMARK(BM_ExportObj)->Unit(benchmark::kMicrosecond);

void BM_ExportPly(benchmark::State& state) {
    RunExport(state, [](const ExportBench& b) { return EncodePly(b.Solid(), false).size(); });
}
BENCHMARK(BM_ExportPly)->Unit(benchmark::kMicrosecond);

// The fine solid: the smooth surface sampled, its solid built, and the STL
// and 3MF encoded in memory.
template <typename Encode>
void RunFineExport(benchmark::State& state, Encode encode) {
    const ExportBench bench;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = encode(bench.FineSolid());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["triangles"] = static_cast<double>(bench.FineSolid().triangles.size());
}

void BM_ExportFineStl(benchmark::State& state) {
    RunFineExport(state, [](const ReliefSolid& solid) { return EncodeStl(solid).size(); });
}
BENCHMARK(BM_ExportFineStl)->Unit(benchmark::kMillisecond);

void BM_ExportFineThreeMf(benchmark::State& state) {
    RunFineExport(state, [](const ReliefSolid& solid) { return EncodeThreeMf(solid).size(); });
}
BENCHMARK(BM_ExportFineThreeMf)->Unit(benchmark::kMillisecond);

void BM_FineThreeMfModelXml(benchmark::State& state) {
    RunFineExport(state, [](const ReliefSolid& solid) { return ThreeMfModelXml(solid).size(); });
}
BENCHMARK(BM_FineThreeMfModelXml)->Unit(benchmark::kMillisecond);

// The smooth surface alone: its slopes, and the 517 x 597 samples.
void BM_SmoothSurfaceRefined(benchmark::State& state) {
    const ExportBench bench;
    for (auto _ : state) {
        const std::vector<float> fine =
            SmoothSurfaceOf(bench.relief).Refined(ExportBench::kDefaultSplit);
        benchmark::DoNotOptimize(fine.data());
    }
}
BENCHMARK(BM_SmoothSurfaceRefined)->Unit(benchmark::kMicrosecond);

void BM_ExportHeightMap(benchmark::State& state) {
    RunExport(state, [](const ExportBench& b) {
        return EncodeHeightMap(BuildHeightMap(b.relief)).size();
    });
}
BENCHMARK(BM_ExportHeightMap)->Unit(benchmark::kMicrosecond);

// The parts that are PNG compression alone: the height map's samples
// without their encoding, and the OBJ's texture.
void BM_HeightMapSamples(benchmark::State& state) {
    RunExport(state, [](const ExportBench& b) { return BuildHeightMap(b.relief).grey.size(); });
}
BENCHMARK(BM_HeightMapSamples)->Unit(benchmark::kMicrosecond);

void BM_PhotoTexturePng(benchmark::State& state) {
    RunExport(state, [](const ExportBench& b) {
        std::vector<std::uint8_t> rgb;
        rgb.reserve(3 * b.photo.size());
        for (const Rgb8& c : b.photo) rgb.insert(rgb.end(), {c.r, c.g, c.b});
        return png::EncodeRgb8(kBenchWidth, kBenchHeight, rgb).size();
    });
}
BENCHMARK(BM_PhotoTexturePng)->Unit(benchmark::kMicrosecond);

}  // namespace
