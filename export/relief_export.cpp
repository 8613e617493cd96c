#include "export/relief_export.h"

#include <new>
#include <stdexcept>

#include "export/export_files.h"
#include "export/export_plan.h"
#include "export/export_refusal.h"
#include "export/height_map.h"
#include "export/obj_file.h"
#include "export/ply_file.h"
#include "export/relief_solid.h"
#include "export/solid_painting.h"
#include "export/stl_file.h"
#include "export/three_mf_file.h"
#include "mesh/photo_colours.h"
#include "platform/file.h"
#include "platform/path.h"

namespace {

// The shares of the whole that building the surface and encoding it take,
// about as their times go.
constexpr double kSurfaceShare = 0.2;

ReliefSolid SolidOf(const ReliefView& relief, const std::vector<Rgb8>& photo,
                    const ExportOptions& options, ProgressMeter& meter) {
    if (relief.points.empty()) throw ExportRefused(ExportProblem::Empty);
    const std::optional<ExportPlan> plan = PlanExport(relief.width, relief.height, options);
    if (!plan) throw ExportRefused(ExportProblem::TooSmall);
    meter.Step(0.0, kSurfaceShare, plan->rows);
    return BuildFineSolid(relief, photo, options.size, static_cast<int>(plan->split), meter);
}

}  // namespace

std::vector<FileContent> EncodeExport(const ReliefView& relief, const std::vector<Rgb8>& photo,
                                      ExportFormat format, const ExportOptions& options,
                                      const std::string& path, const ExportProgress& progress) {
    if (CheckExportSize(options.size)) throw std::invalid_argument("export size out of range");
    if (options.surfaceOnly && !CanBeSurfaceOnly(format))
        throw std::invalid_argument("only OBJ and PLY can hold the surface alone");
    if (options.paint && format != ExportFormat::ThreeMf)
        throw std::invalid_argument("only 3MF holds filaments");
    if (options.colourless && (format != ExportFormat::ThreeMf || options.paint))
        throw std::invalid_argument("only an unpainted 3MF is written without colours");
    if (const std::optional<LimitExceeded> exceeded =
            CheckExportLimits(relief.width, relief.height, format, options))
        throw ExportRefused(ExportProblem::TooFine, EnglishText(*exceeded),
                            JapaneseText(*exceeded));
    ProgressMeter meter(progress);
    // Moved in one by one: a braced list would copy every file's bytes.
    std::vector<FileContent> files;
    auto add = [&files](std::string filePath, std::vector<std::uint8_t> bytes) {
        files.push_back(FileContent{std::move(filePath), std::move(bytes)});
    };
    auto encoding = [&meter](const ReliefSolid& solid) -> ProgressMeter& {
        meter.Step(kSurfaceShare, 1.0, solid.triangles.size());
        return meter;
    };
    switch (format) {
        case ExportFormat::Stl: {
            const ReliefSolid solid = SolidOf(relief, photo, options, meter);
            add(path, EncodeStl(solid, encoding(solid)));
            break;
        }
        case ExportFormat::ThreeMf: {
            const ReliefSolid solid = SolidOf(relief, photo, options, meter);
            if (options.paint)
                add(path, EncodeThreeMf(solid, PaintSolid(solid, options.size, *options.paint),
                                        encoding(solid)));
            else if (options.colourless)
                add(path, EncodeColourlessThreeMf(solid, encoding(solid)));
            else
                add(path, EncodeThreeMf(solid, encoding(solid)));
            break;
        }
        case ExportFormat::Ply: {
            const ReliefSolid solid = SolidOf(relief, photo, options, meter);
            add(path, EncodePly(solid, options.surfaceOnly, encoding(solid)));
            break;
        }
        case ExportFormat::HeightMap:
            add(path, EncodeHeightMap(BuildHeightMap(relief, options, meter)));
            break;
        case ExportFormat::Obj: {
            const std::vector<std::string> paths = ExportFiles(path, format);
            const std::string& mtl = paths[1];
            const std::string& texture = paths[2];
            const ReliefSolid solid = SolidOf(relief, photo, options, meter);
            ObjFiles obj = EncodeObj(solid, options.surfaceOnly, path::FileNameOf(mtl),
                                     path::FileNameOf(texture), encoding(solid));
            add(path, std::move(obj.obj));
            add(mtl, std::move(obj.mtl));
            add(texture, std::move(obj.texture));
            break;
        }
    }
    meter.Finish();
    return files;
}

void ExportRelief(const ReliefView& relief, ExportFormat format, const ExportOptions& options,
                  const std::string& path, const ExportProgress& progress) {
    std::vector<FileContent> files;
    try {
        // The height map has no colours: the photograph is read only for a solid.
        const std::vector<Rgb8> photo =
            format == ExportFormat::HeightMap ? std::vector<Rgb8>() : PhotoColours(relief);
        files = EncodeExport(relief, photo, format, options, path, progress);
    } catch (const ExportRefused&) {
        throw;
    } catch (const ExportCancelled&) {
        throw;
    } catch (const FileError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        // An encoder's own failure (a library's, a size it refuses): no file
        // was touched, and the cause is the encoder, not the file.
        throw EncoderFailed(error.what());
    }
    WriteFilesTogether(files);
}
