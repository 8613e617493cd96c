#include "export/relief_export.h"

#include <new>
#include <stdexcept>

#include "export/export_files.h"
#include "export/export_refusal.h"
#include "export/height_map.h"
#include "export/obj_file.h"
#include "export/ply_file.h"
#include "export/relief_solid.h"
#include "export/solid_painting.h"
#include "export/stl_file.h"
#include "export/three_mf_file.h"
#include "mesh/photo_colours.h"
#include "mesh/relief_mesh.h"
#include "platform/file.h"
#include "platform/path.h"

namespace {

ReliefSolid SolidOf(const ReliefView& relief, const std::vector<Rgb8>& photo,
                    const ExportOptions& options) {
    if (relief.points.empty()) throw ExportRefused(ExportProblem::Empty);
    return BuildReliefSolid(BuildReliefMesh(relief, photo), options.size);
}

}  // namespace

std::vector<FileContent> EncodeExport(const ReliefView& relief, const std::vector<Rgb8>& photo,
                                      ExportFormat format, const ExportOptions& options,
                                      const std::string& path) {
    if (CheckExportSize(options.size)) throw std::invalid_argument("export size out of range");
    if (options.surfaceOnly && !CanBeSurfaceOnly(format))
        throw std::invalid_argument("only OBJ and PLY can hold the surface alone");
    if (options.paint && format != ExportFormat::ThreeMf)
        throw std::invalid_argument("only 3MF holds filaments");
    // Moved in one by one: a braced list would copy every file's bytes.
    std::vector<FileContent> files;
    auto add = [&files](std::string filePath, std::vector<std::uint8_t> bytes) {
        files.push_back(FileContent{std::move(filePath), std::move(bytes)});
    };
    switch (format) {
        case ExportFormat::Stl: add(path, EncodeStl(SolidOf(relief, photo, options))); break;
        case ExportFormat::ThreeMf: {
            const ReliefSolid solid = SolidOf(relief, photo, options);
            add(path, options.paint
                          ? EncodeThreeMf(solid, PaintSolid(solid, options.size, *options.paint))
                          : EncodeThreeMf(solid));
            break;
        }
        case ExportFormat::Ply:
            add(path, EncodePly(SolidOf(relief, photo, options), options.surfaceOnly));
            break;
        case ExportFormat::HeightMap: add(path, EncodeHeightMap(BuildHeightMap(relief))); break;
        case ExportFormat::Obj: {
            const std::vector<std::string> paths = ExportFiles(path, format);
            const std::string& mtl = paths[1];
            const std::string& texture = paths[2];
            ObjFiles obj = EncodeObj(SolidOf(relief, photo, options), options.surfaceOnly,
                                     path::FileNameOf(mtl), path::FileNameOf(texture));
            add(path, std::move(obj.obj));
            add(mtl, std::move(obj.mtl));
            add(texture, std::move(obj.texture));
            break;
        }
    }
    return files;
}

void ExportRelief(const ReliefView& relief, ExportFormat format, const ExportOptions& options,
                  const std::string& path) {
    std::vector<FileContent> files;
    try {
        // The height map has no colours: the photograph is read only for a solid.
        const std::vector<Rgb8> photo =
            format == ExportFormat::HeightMap ? std::vector<Rgb8>() : PhotoColours(relief);
        files = EncodeExport(relief, photo, format, options, path);
    } catch (const ExportRefused&) {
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
