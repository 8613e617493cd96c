#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// vornel-cli render INPUT OUTPUT.png [--turn H,V] [--size WxH] [--colors photo|clay|depth]
// Opens a relief model (.vmz, with its companion bitmap) or a face bitmap as
// the main window opens it and writes the relief as the 3D window draws it.
// args: the words after "render". Returns 0, 1 (a file could not be opened,
// read or written) or 2 (bad usage); nothing is written unless it returns 0.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
