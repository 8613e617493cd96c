/*
 * Carries out a window script's `export` line in two steps. ParseScriptExport splits the text into
 * path and options, settles the format and throws std::invalid_argument for a bad line, without
 * needing a window. RunScriptExport then writes the window's current relief as the ScriptExport
 * says. Refusals while running are shown in a message box, whereas file errors are returned to the
 * caller.
 */
#include "cli/script_export.h"

#include <stdexcept>
#include <vector>

#include "cli/export_options.h"
#include "cli/option_parser.h"
#include "export/export_refusal.h"
#include "glue/person_colours.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kCaption[] = "3Dデータの書き出し";
constexpr char kNothingLoaded[] = "画像が開かれていません";
constexpr char kEncoderFailed[] = "3Dデータを作れませんでした: ";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ScriptExport ParseScriptExport(std::string_view rest) {
    // The path runs up to the first word that starts with "--".
    std::vector<std::string> words;
    // Doubles as "no option met yet"; if it stays so, the substr below takes the whole text as the
    // path.
    std::size_t pathEnd = std::string_view::npos;
    for (std::size_t i = 0; i < rest.size();) {
        while (i < rest.size() && IsBlank(rest[i])) ++i;
        const std::size_t start = i;
        while (i < rest.size() && !IsBlank(rest[i])) ++i;
        // Blanks at the end of the text leave an empty word, which is dropped.
        if (i == start) continue;
        const std::string_view word = rest.substr(start, i - start);
        // For "my face.stl --overwrite" pathEnd becomes 12, so the path keeps its inner blank and
        // only "--overwrite" goes to the option parser.
        if (pathEnd == std::string_view::npos && word.starts_with("--")) pathEnd = start;
        if (pathEnd != std::string_view::npos) words.emplace_back(word);
    }
    std::string_view path = rest.substr(0, pathEnd);
    while (!path.empty() && IsBlank(path.front())) path.remove_prefix(1);
    while (!path.empty() && IsBlank(path.back())) path.remove_suffix(1);
    if (path.empty())
        throw std::invalid_argument(std::string("usage: export PATH ") + kExportOptionsUsage);
    ExportOptionTexts texts;
    CommandOptions commandLine;
    AddExportOptions(commandLine, texts);
    if (const std::optional<std::string> reason = ParseWords(commandLine, words))
        throw std::invalid_argument(*reason);
    ScriptExport line;
    line.path = std::string(path);
    line.options = ReadExportOptions(texts);
    line.overwrite = texts.overwrite;
    line.ownColoursAsked = texts.paintFrom && line.options.paint &&
                           line.options.paint->paintFrom == PaintSource::Own;
    line.format = OutputFormatOf(line.path, line.options);
    return line;
}

std::optional<FileError> RunScriptExport(CZelkDlg& window, const ScriptExport& line) {
    const ReliefView relief = window.Relief();
    if (!relief.loaded) {
        window.Host().MessageBox(kNothingLoaded, kCaption);
        return std::nullopt;
    }
    // Asked before the job is built, so a file in the way stops the export before anything is
    // written.
    if (const std::optional<std::string> inTheWay =
            FileInTheWay(line.path, line.format, line.overwrite))
        return FileError(*inTheWay, kFileInTheWayReason);
    ExportJob job = ExportJobOf(relief, line.format, line.options, line.path);
    if (line.ownColoursAsked) {
        const OwnColoursNote note = AddOwnColours(job, relief);
        // The note is only information; the export goes on after it.
        if (!note.japanese.empty()) window.Host().MessageBox(note.japanese, kCaption);
    }
    try {
        ExportRelief(job);
    } catch (const ExportRefused& refused) {
        window.Host().MessageBox(refused.Japanese(), kCaption);
    } catch (const EncoderFailed& error) {
        window.Host().MessageBox(std::string(kEncoderFailed) + error.what(), kCaption);
    } catch (const FileError& error) {
        return error;
    }
    // Also reached after a refusal was shown in a box, so an empty result does not prove that a
    // file was written.
    return std::nullopt;
}
