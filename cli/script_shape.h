#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/shape_options.h"

class CZelkDlg;

// The window-script line `shape [--points FILE] [--depth R]
// [--outline person|oval] [--detail A]`: what the dialog "顔の形を付ける"
// does at OK, as one step. When the person cannot be told from the
// background, the oval is used and a message box says so.
struct ScriptShape {
    ShapeOptions options;
};

// Parses what follows the keyword and reads the points file. Throws
// std::invalid_argument for a bad option or a points file that cannot be
// read or is not one.
ScriptShape ParseScriptShape(std::string_view rest);

// Shapes the window's relief. Nothing loaded, no landmark model or no face
// found: a message box on the window's host and nothing changed. Returns the
// reason when the line is invalid for this relief (a point outside the
// bitmap, eyes less than 2 pixels apart).
std::optional<std::string> RunScriptShape(CZelkDlg& window, const ScriptShape& line);
