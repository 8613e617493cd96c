#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// vornel-cli export INPUT OUTPUT [--width-mm W] [--depth-scale S] [--base-mm B]
// [--surface-only]: opens a model (.vmz, with its companion bitmap) or a face
// bitmap as the window opens it and writes it as STL, 3MF, OBJ, PLY or a PNG
// height map, by OUTPUT's extension. args: the words after "export".
int RunExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
