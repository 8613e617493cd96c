#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/export_progress.h"
#include "export/relief_solid.h"

// A Wavefront OBJ of the solid, or of its relief surface alone, with its
// material library and the photograph as the material's texture. A surface
// vertex at a model point has the centre of that point's pixel as its
// texture coordinate, one between points the place between their centres (a
// back corner takes that of the surface vertex above it). No normals: a
// reader makes its own, sharp along the edges of the walls.
struct ObjFiles {
    std::vector<std::uint8_t> obj;
    std::vector<std::uint8_t> mtl;
    std::vector<std::uint8_t> texture;  // PNG, one pixel per model point
};

// mtlName and textureName: the file names (without folder) the OBJ and the
// material library refer to. The meter's current step is taken in three
// parts in proportion to their bytes, each heard of as written: the
// vertices, the texture coordinates (by rows) and the faces.
ObjFiles EncodeObj(const ReliefSolid& solid, bool surfaceOnly, const std::string& mtlName,
                   const std::string& textureName, ProgressMeter& meter);
inline ObjFiles EncodeObj(const ReliefSolid& solid, bool surfaceOnly, const std::string& mtlName,
                          const std::string& textureName) {
    ProgressMeter quiet;
    return EncodeObj(solid, surfaceOnly, mtlName, textureName, quiet);
}
