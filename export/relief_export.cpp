/*
 * Encodes a relief in the format its job asks for and writes the resulting files together. All
 * files are complete in memory before the first is written, so a refusal, a cancel or an encoder's
 * failure up to then leaves the disk alone. Mesh formats go through a solid that is built first
 * and then encoded; the height map samples the relief without one. One progress scale runs through
 * these stages, each opening its step on the meter before its work starts.
 */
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
#include "platform/file.h"
#include "platform/path.h"

namespace {

// The shares of the whole that building the surface, painting it and
// encoding it take, about as their times go; and of an export, the share of
// encoding (the rest is writing the files).
constexpr double kSurfaceShare = 0.2;
constexpr double kPaintedShare = 0.35;
// Applied only in ExportRelief: EncodeExport on its own reports over the full 0 to 1.
constexpr double kEncodingShare = 0.9;

// The common first stage of the mesh formats. A relief without points is refused before planning,
// so that it is reported as Empty and not as TooSmall.
ReliefSolid SolidOf(const ReliefView& relief, const std::vector<Rgb8>& photo,
                    const ExportOptions& options, ProgressMeter& meter) {
    if (relief.points.empty()) throw ExportRefused(ExportProblem::Empty);
    const std::optional<ExportPlan> plan = PlanExport(relief.width, relief.height, options);
    if (!plan) throw ExportRefused(ExportProblem::TooSmall);
    meter.Step(0.0, kSurfaceShare, 0);
    return BuildFineSolid(relief, photo, options.size, static_cast<int>(plan->split), meter);
}

}  // namespace

// Options that contradict each other or the format throw std::invalid_argument, a relief that
// cannot be exported throws ExportRefused. These checks come before any surface is built.
std::vector<FileContent> EncodeExport(const ExportJob& job, ProgressMeter& meter) {
    const ExportOptions& options = job.options;
    const ExportFormat format = job.format;
    const std::string& path = job.path;
    const ReliefView relief = job.Relief();
    // A result that tests true means the size is out of range.
    if (CheckExportSize(options.size)) throw std::invalid_argument("export size out of range");
    if (options.surfaceOnly && !CanBeSurfaceOnly(format))
        throw std::invalid_argument("only OBJ and PLY can hold the surface alone");
    if (options.paint && format != ExportFormat::ThreeMf)
        throw std::invalid_argument("only 3MF holds filaments");
    // Paint and colourless together are refused even for 3MF, so the order of the branches below
    // never hides one of them.
    if (options.colourless && (format != ExportFormat::ThreeMf || options.paint))
        throw std::invalid_argument("only an unpainted 3MF is written without colours");
    // Checked from the relief's width and height alone, before memory is taken for a mesh that is
    // too fine.
    if (const std::optional<LimitExceeded> exceeded =
            CheckExportLimits(relief.width, relief.height, format, options))
        throw ExportRefused(ExportProblem::TooFine, EnglishText(*exceeded),
                            JapaneseText(*exceeded));
    // Moved in one by one: a braced list would copy every file's bytes.
    std::vector<FileContent> files;
    auto add = [&files](std::string filePath, std::vector<std::uint8_t> bytes) {
        files.push_back(FileContent{std::move(filePath), std::move(bytes)});
    };
    // Opens the encoder's step and returns the meter, so that it can stand as an argument: the
    // step begins once the solid exists and before the encoder's body runs. A painted solid passes
    // kPaintedShare, since painting has used the part before it.
    auto encoding = [&meter](const ReliefSolid& solid,
                             double from = kSurfaceShare) -> ProgressMeter& {
        meter.Step(from, 1.0, solid.triangles.size());
        return meter;
    };
    switch (format) {
        case ExportFormat::Stl: {
            const ReliefSolid solid = SolidOf(relief, job.photo, options, meter);
            add(path, EncodeStl(solid, encoding(solid)));
            break;
        }
        case ExportFormat::ThreeMf: {
            const ReliefSolid solid = SolidOf(relief, job.photo, options, meter);
            if (options.paint) {
                meter.Step(kSurfaceShare, kPaintedShare, 0);
                // Own colours that are still being worked out arrive through the future: get()
                // waits for them and throws what their computation threw. They then replace
                // job.own and job.regions. The pointer refers to the result the future keeps, so
                // nothing is copied here.
                const ExportJob::OwnColourPoints* later =
                    job.ownLater.valid() ? &job.ownLater.get() : nullptr;
                const SolidPainting painting =
                    PaintSolid(solid, options.size, *options.paint, meter,
                               later ? OwnColours{later->own, later->regions}
                                     : OwnColours{job.own, job.regions});
                add(path, EncodeThreeMf(solid, painting, encoding(solid, kPaintedShare)));
            } else if (options.colourless) {
                add(path, EncodeColourlessThreeMf(solid, encoding(solid)));
            } else {
                add(path, EncodeThreeMf(solid, encoding(solid)));
            }
            break;
        }
        case ExportFormat::Ply: {
            const ReliefSolid solid = SolidOf(relief, job.photo, options, meter);
            add(path, EncodePly(solid, options.surfaceOnly, encoding(solid)));
            break;
        }
        case ExportFormat::HeightMap:
            // The inner call runs first and takes the meter to the point where the encoding goes
            // on. A relief of a single row or column is accepted here, while SolidOf refuses it.
            add(path, EncodeHeightMap(BuildHeightMap(relief, options, meter), meter));
            break;
        case ExportFormat::Obj: {
            const std::vector<std::string> paths = ExportFiles(path, format);
            const std::string& mtl = paths[1];
            const std::string& texture = paths[2];
            const ReliefSolid solid = SolidOf(relief, job.photo, options, meter);
            // Only file names go into the OBJ and its material library, so the three files can be
            // moved to another folder together.
            ObjFiles obj = EncodeObj(solid, options.surfaceOnly, path::FileNameOf(mtl),
                                     path::FileNameOf(texture), encoding(solid));
            // The OBJ's own path comes first, followed by the material library and the texture.
            add(path, std::move(obj.obj));
            add(mtl, std::move(obj.mtl));
            add(texture, std::move(obj.texture));
            break;
        }
    }
    meter.Finish();
    return files;
}

std::vector<FileContent> EncodeExport(const ExportJob& job, const ExportProgress& progress,
                                      std::stop_token cancel) {
    ProgressMeter meter(progress, std::move(cancel));
    return EncodeExport(job, meter);
}

void ExportRelief(const ExportJob& job, const ExportProgress& progress, std::stop_token cancel) {
    std::vector<FileContent> files;
    try {
        ExportProgress encoding;
        // Left empty when no progress is wanted: a wrapper around an empty function would throw
        // when called. An encoding half done is reported as 0.5 * 0.9 = 0.45.
        if (progress) encoding = [&progress](double done) { progress(done * kEncodingShare); };
        // The stop token is copied, because the writing below needs it as well.
        files = EncodeExport(job, encoding, cancel);
    } catch (const ExportRefused&) {
        // These handlers let the known failures keep their type; the last one would turn any
        // std::exception, std::bad_alloc among them, into EncoderFailed. The std::invalid_argument
        // of the option checks does end up there.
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
    // Outside the try block, so a failure while writing is not mistaken for an encoder's. This
    // meter gets the caller's progress unscaled and therefore starts its step at kEncodingShare.
    ProgressMeter writing(progress, cancel);
    std::uint64_t bytes = 0;
    for (const FileContent& file : files) bytes += file.bytes.size();
    writing.Step(kEncodingShare, 1.0, static_cast<std::size_t>(bytes));
    // Heard of up to the renames: after them the set is written whatever is asked.
    WriteFilesTogether(files, [&writing](std::uint64_t written) {
        writing.Done(static_cast<std::size_t>(written));
        writing.CheckCancel();
    });
    // Reached only when WriteFilesTogether has returned without throwing.
    if (progress) progress(1.0);
}
