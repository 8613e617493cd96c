#include "cli/script_export.h"

#include <stdexcept>
#include <vector>

#include "cli/export_options.h"
#include "export/export_refusal.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kCaption[] = "3Dデータの書き出し";
constexpr char kNothingLoaded[] = "画像が開かれていません";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ScriptExport ParseScriptExport(std::string_view rest) {
    std::vector<std::string_view> words;
    std::size_t pathEnd = std::string_view::npos;
    for (std::size_t i = 0; i < rest.size();) {
        while (i < rest.size() && IsBlank(rest[i])) ++i;
        const std::size_t start = i;
        while (i < rest.size() && !IsBlank(rest[i])) ++i;
        if (i == start) continue;
        const std::string_view word = rest.substr(start, i - start);
        if (pathEnd == std::string_view::npos && IsOptionWord(word)) pathEnd = start;
        if (pathEnd != std::string_view::npos) words.push_back(word);
    }
    std::string_view path = rest.substr(0, pathEnd);
    while (!path.empty() && IsBlank(path.front())) path.remove_prefix(1);
    while (!path.empty() && IsBlank(path.back())) path.remove_suffix(1);
    if (path.empty())
        throw std::invalid_argument(std::string("usage: export PATH ") + kExportOptionsUsage);
    ScriptExport line;
    line.path = std::string(path);
    for (std::size_t at = 0; at < words.size();) TakeExportOption(words, at, line.options);
    line.format = OutputFormatOf(line.path, line.options);
    return line;
}

std::optional<FileError> RunScriptExport(CZelkDlg& window, const ScriptExport& line) {
    const ReliefView relief = window.Relief();
    if (!relief.loaded) {
        window.Host().MessageBox(kNothingLoaded, kCaption);
        return std::nullopt;
    }
    try {
        ExportRelief(relief, line.format, line.options, line.path);
    } catch (const ExportRefused& refused) {
        window.Host().MessageBox(JapaneseText(refused.Problem()), kCaption);
    } catch (const FileError& error) {
        return error;
    }
    return std::nullopt;
}
