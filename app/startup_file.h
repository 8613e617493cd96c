#pragma once

#include <string>

// The window command that opens a file named on the command line, as if it
// had been chosen in that command's file dialog: a relief model (.vmz, in any
// case) opens with 立体画像を開く, any other file as a face with 画像を開く.
int StartupCommandFor(const std::string& path);
