#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// vornel-cli prepare PHOTO OUTPUT.bmp [--crop X,Y,W,H] [--size WxH]: a face
// bitmap from a photograph, as the crop dialog makes it, without a display.
// args: the words after "prepare". Returns 0, 1 (a file could not be read or
// written) or 2 (bad arguments).
int RunPrepareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
