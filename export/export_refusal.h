#pragma once

#include <stdexcept>
#include <string>

// Why a relief cannot be exported; nothing is written.
enum class ExportProblem {
    Empty,       // no points at all
    TooSmall,    // narrower or lower than 2 points: no solid, no surface
    NotFinite,   // a depth that is not a finite number
    OutOfRange,  // the size gives coordinates too large, or too small to tell apart
    TooFine,     // beyond the most triangles or height-map pixels (export/export_plan.h)
};

class ExportRefused : public std::runtime_error {
public:
    explicit ExportRefused(ExportProblem problem);
    // With the reason told in full (what() is the English one).
    ExportRefused(ExportProblem problem, const std::string& english, std::string japanese);
    ExportProblem Problem() const { return problem_; }
    // The reason in the window's words: JapaneseText(Problem()) unless told in full.
    const std::string& Japanese() const { return japanese_; }

private:
    ExportProblem problem_;
    std::string japanese_;
};

// An encoder failed for a reason of its own (its library, a size it
// refuses): nothing is written, and no file is to blame.
class EncoderFailed : public std::runtime_error {
public:
    explicit EncoderFailed(const std::string& reason) : std::runtime_error(reason) {}
};

// The reason in the window's words and in vornel-cli's.
std::string JapaneseText(ExportProblem problem);
std::string EnglishText(ExportProblem problem);
