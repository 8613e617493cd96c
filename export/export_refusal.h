#pragma once

#include <stdexcept>
#include <string>

// Why a relief cannot be exported; nothing is written.
enum class ExportProblem {
    Empty,       // no points at all
    TooSmall,    // narrower or lower than 2 points: no solid, no surface
    NotFinite,   // a depth that is not a finite number
    OutOfRange,  // the size gives coordinates too large, or too small to tell apart
};

class ExportRefused : public std::runtime_error {
public:
    explicit ExportRefused(ExportProblem problem);
    ExportProblem Problem() const { return problem_; }

private:
    ExportProblem problem_;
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
