#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/relief_solid.h"

// A Wavefront OBJ of the solid, or of its relief surface alone, with its
// material library and the photograph as the material's texture. Every
// corner's texture coordinate is the centre of its model point's pixel (a
// back corner takes that of the surface point above it). No normals: a
// reader makes its own, sharp along the edges of the walls.
struct ObjFiles {
    std::vector<std::uint8_t> obj;
    std::vector<std::uint8_t> mtl;
    std::vector<std::uint8_t> texture;  // PNG, W x H
};

// mtlName and textureName: the file names (without folder) the OBJ and the
// material library refer to.
ObjFiles EncodeObj(const ReliefSolid& solid, bool surfaceOnly, const std::string& mtlName,
                   const std::string& textureName);
