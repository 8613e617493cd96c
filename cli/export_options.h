#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "export/export_format.h"
#include "export/relief_export.h"

// The options shared by `vornel-cli export` and the window-script line
// `export`: --width-mm W, --depth-scale S, --base-mm B, --surface-only.
inline constexpr char kExportOptionsUsage[] =
    "[--width-mm W] [--depth-scale S] [--base-mm B] [--surface-only]";

// Whether the word is meant as an option (it starts with "--").
bool IsOptionWord(std::string_view word);

// Reads the option at words[at] (and its value) into options and moves at
// past it. Throws std::invalid_argument with the reason for an unknown
// option, a missing value or a value out of range.
void TakeExportOption(std::span<const std::string_view> words, std::size_t& at,
                      ExportOptions& options);

// The format of an output path by its extension. Throws std::invalid_argument
// for another extension, or for --surface-only with a format that has no
// surface-only form.
ExportFormat OutputFormatOf(std::string_view path, const ExportOptions& options);
