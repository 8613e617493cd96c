#pragma once

#include <optional>
#include <string_view>

// The kinds of file a relief is exported to, chosen by the file name's
// extension.
enum class ExportFormat { Stl, ThreeMf, Obj, Ply, HeightMap };

// By the extension after the last '.', case-insensitive: stl, 3mf, obj, ply,
// png (height map). Nothing for any other name.
std::optional<ExportFormat> FormatOfPath(std::string_view path);
// The extension without its dot, in lower case.
std::string_view ExtensionOf(ExportFormat format);
// Whether the format can hold the relief surface alone instead of the solid.
bool CanBeSurfaceOnly(ExportFormat format);
