/*
 * Gives each export problem its wording in two languages and carries both in the exception: what()
 * holds the English, Japanese() the window's.
 */
#include "export/export_refusal.h"

#include <utility>

ExportRefused::ExportRefused(ExportProblem problem)
    : std::runtime_error(EnglishText(problem)),
      problem_(problem),
      japanese_(JapaneseText(problem)) {}

// The problem still tells callers the kind of refusal; only the texts are replaced, so both
// languages have to be supplied.
ExportRefused::ExportRefused(ExportProblem problem, const std::string& english,
                             std::string japanese)
    : std::runtime_error(english), problem_(problem), japanese_(std::move(japanese)) {}

std::string JapaneseText(ExportProblem problem) {
    switch (problem) {
        case ExportProblem::Empty: return "画像に点がありません";
        case ExportProblem::TooSmall: return "縦横２ピクセル以上の画像でないと立体にできません";
        case ExportProblem::NotFinite: return "奥行きに数でない値があるため書き出せません";
        case ExportProblem::OutOfRange: return "この大きさでは立体を書き出せません";
        case ExportProblem::TooFine: return "細かすぎて書き出せません";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new problem lacks a text.
    return {};
}

std::string EnglishText(ExportProblem problem) {
    switch (problem) {
        case ExportProblem::Empty: return "the image has no points";
        case ExportProblem::TooSmall: return "a solid needs an image of at least 2 x 2 pixels";
        case ExportProblem::NotFinite: return "the relief has depths that are not finite numbers";
        case ExportProblem::OutOfRange:
            return "at this size the coordinates are out of the range the files can hold";
        case ExportProblem::TooFine: return "the export is too fine";
    }
    return {};
}
