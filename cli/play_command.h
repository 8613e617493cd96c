#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// vornel-cli play SCRIPT [--program-dir DIR]: runs the main window's logic
// without a display, fed by a window script (a file, or - for standard input).
// args: the words after "play". Returns the exit status: 0 when every line ran,
// 1 when the script could not be read or a dump not written, 2 at a usage
// error or the script's first invalid line.
int RunPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
