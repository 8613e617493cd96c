#pragma once

#include <string>
#include <vector>

#include "export/export_format.h"

// The files an export to a path writes: the path itself, and for OBJ its
// material library (.mtl) and texture (.png) beside it, named by replacing
// the path's extension (face.obj: face.mtl, face.png).
std::vector<std::string> ExportFiles(const std::string& path, ExportFormat format);

// Those of them that are there now, which the export would replace (a
// symbolic link counts, even one naming nothing yet).
std::vector<std::string> ExistingExportFiles(const std::string& path, ExportFormat format);
