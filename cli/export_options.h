#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/export_format.h"
#include "export/relief_export.h"

class CommandOptions;

// The options shared by `vornel-cli export` and the window-script line
// `export`: --width-mm W, --depth-scale S, --base-mm B, --cell MM|points,
// --surface-only, --overwrite, for a 3MF painted with filaments
// --filaments N|PALETTE, --base-filament K, --min-island MM2, --paint-from
// own|photo, and for a 3MF
// without colours --no-colors.
inline constexpr char kExportOptionsUsage[] =
    "[--width-mm W] [--depth-scale S] [--base-mm B] [--cell MM|points] [--surface-only] "
    "[--overwrite] [--filaments N|#RRGGBB,...] [--base-filament K] [--min-island MM2] "
    "[--paint-from own|photo] [--no-colors]";

// The options as typed, until they are checked.
struct ExportOptionTexts {
    std::optional<std::string> widthMm, depthScale, baseMm, cell;
    std::optional<std::string> filaments, baseFilament, minIsland, paintFrom;
    bool surfaceOnly = false;
    bool overwrite = false;  // files already there may be replaced
    bool noColours = false;
};

void AddExportOptions(CommandOptions& commandLine, ExportOptionTexts& texts);

// The typed values checked and read. Throws std::invalid_argument with the
// reason for a value out of range or not a number, naming the option.
ExportOptions ReadExportOptions(const ExportOptionTexts& texts);

// The format of an output path by its extension. Throws std::invalid_argument
// for another extension, or for --surface-only with a format that has no
// surface-only form, or for --filaments or --no-colors with a format other
// than 3MF.
ExportFormat OutputFormatOf(std::string_view path, const ExportOptions& options);

// The first file an export writes beside the output (an OBJ's .mtl and
// .png) that is there already; nothing when none is, or when it may be
// replaced. The output itself was named, and is replaced.
std::optional<std::string> FileInTheWay(const std::string& path, ExportFormat format,
                                        bool overwrite);
inline constexpr char kFileInTheWayReason[] = "the file exists (--overwrite replaces it)";
