// Arbitrary model files exported in every format, in memory. The input is
// split as for open_model_fuzz: two little-endian bytes give the companion's
// length, the companion follows, the rest is the model file. Every solid
// must be closed, consistently oriented, enclose a positive volume and hold
// only finite corners.
#include <optional>

#include "export/export_refusal.h"
#include "export/relief_export.h"
#include "export/relief_solid.h"
#include "fuzz/fuzz_window.h"
#include "mesh/photo_colours.h"
#include "mesh/relief_mesh.h"
#include "tests/support/closed_mesh.h"

namespace {

constexpr ExportFormat kFormats[] = {ExportFormat::Stl, ExportFormat::ThreeMf, ExportFormat::Obj,
                                     ExportFormat::Ply, ExportFormat::HeightMap};

void CheckSolid(const ReliefView& relief, const std::vector<Rgb8>& photo, const ExportSize& size) {
    try {
        const ReliefSolid solid = BuildReliefSolid(BuildReliefMesh(relief, photo), size);
        if (!ClosedMeshProblem(solid.positions, solid.triangles).empty())
            fuzz::Fail(ClosedMeshProblem(solid.positions, solid.triangles).c_str());
        if (!(EnclosedVolume(solid.positions, solid.triangles) > 0.0))
            fuzz::Fail("the solid is turned inside out");
        if (solid.triangles.size() != SolidTriangleCount(relief.width, relief.height))
            fuzz::Fail("triangle count");
    } catch (const ExportRefused&) {
    }
}

// Some inputs paint their 3MF: with a palette chosen from the photograph (one
// colour or a few, which a photograph of fewer colours cuts short), or with
// one of the input's own bytes (one to three filaments, possibly alike), and
// islands kept, merged when small or merged up to a large area.
std::optional<PaintOptions> PaintingOf(const std::uint8_t* data, std::size_t size) {
    if ((size & 16) == 0) return std::nullopt;
    PaintOptions paint;
    const std::uint8_t choice = data[size - 1];
    constexpr double kIslandsMm2[] = {0.0, 1.0, 400.0};
    paint.minIslandMm2 = kIslandsMm2[choice % 3];
    paint.baseFilament = 1 + (choice >> 6);
    if ((choice & 8) != 0) {
        paint.filamentCount = 1 + (choice >> 4) % 4;
        return paint;
    }
    const std::size_t colours = 1 + (choice >> 4) % 3;
    for (std::size_t i = 0; i < colours; ++i)
        paint.palette.colours.push_back(
            Rgb8{data[(3 * i) % size], data[(3 * i + 1) % size], data[(3 * i + 2) % size]});
    return paint;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Window window;
    CZelkDlg& dlg = *window.dlg;
    if (size < 2) return 0;
    std::string model;
    fuzz::WriteModelInput(data, size, model);

    window.host.QueueAnswer(model);
    dlg.SendCommand(ids::kOpenModel);
    window.TakeOutput();
    const ReliefView relief = dlg.Relief();
    if (!relief.loaded) return 0;
    const std::vector<Rgb8> photo = PhotoColours(relief);
    // The default size, or a steep, thin one: one of them per input keeps the
    // runs quick, and the inputs take both.
    const ExportSize sizes[] = {ExportSize{}, ExportSize{10000.0, 1000.0, 0.01}};
    const ExportSize& exportSize = sizes[(size >> 2) & 1];
    CheckSolid(relief, photo, exportSize);
    ExportOptions options;
    options.size = exportSize;
    options.surfaceOnly = (size & 1) != 0;
    // The points' own mesh, or each cell cut in two: enough to walk the
    // fine surface without slowing every input down.
    const int gaps = relief.width - 1;
    options.cellMm = (size & 2) != 0 || gaps < 1 ? kPointCells : exportSize.widthMm / gaps / 2.0;
    const std::optional<PaintOptions> paint = PaintingOf(data, size);
    for (const ExportFormat format : kFormats) {
        if (options.surfaceOnly && !CanBeSurfaceOnly(format)) continue;
        // A 3MF with the photograph's colours, painted, or of the shape alone.
        const bool threeMf = format == ExportFormat::ThreeMf;
        options.paint = threeMf ? paint : std::nullopt;
        options.colourless = threeMf && !paint && (size & 8) != 0;
        const ExportJob job = ExportJobOf(relief, format, options, fuzz::ScratchDir() + "out.x");
        try {
            EncodeExport(job);
        } catch (const ExportRefused&) {
        }
    }
    return 0;
}
