#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>

// Told how far an export has come, from 0 to 1; returning false cancels it.
// Called on the thread that encodes.
using ExportProgress = std::function<bool(double done)>;

// The export was cancelled through its progress: nothing is written.
class ExportCancelled : public std::runtime_error {
public:
    ExportCancelled() : std::runtime_error("the export was cancelled") {}
};

// Reports an export's steps as one share of the whole each: a step covers
// [from, to) and is told its items as it goes; every few thousand items the
// progress hears of it. Throws ExportCancelled once the progress says so.
// Without a progress it does nothing.
class ProgressMeter {
public:
    explicit ProgressMeter(ExportProgress progress = {}) : progress_(std::move(progress)) {}

    // The next step: the share [from, to) of the whole, count items long.
    void Step(double from, double to, std::size_t count) {
        stepFrom_ = from;
        stepTo_ = to;
        Part(0.0, 1.0, count);
    }
    // A part of the current step: [from, to) of it, count items long.
    void Part(double from, double to, std::size_t count) {
        from_ = stepFrom_ + (stepTo_ - stepFrom_) * from;
        to_ = stepFrom_ + (stepTo_ - stepFrom_) * to;
        count_ = count;
        next_ = 0;
        Tell(from_);
    }
    // done items of the step are done.
    void Done(std::size_t done) {
        if (!progress_ || done < next_) return;
        next_ = done + kItemsBetweenReports;
        Tell(count_ == 0 ? to_ : from_ + (to_ - from_) * static_cast<double>(done) / count_);
    }
    void Finish() { Tell(1.0); }

private:
    static constexpr std::size_t kItemsBetweenReports = 16384;

    void Tell(double done) {
        if (progress_ && !progress_(done)) throw ExportCancelled();
    }

    ExportProgress progress_;
    double stepFrom_ = 0.0;
    double stepTo_ = 1.0;
    double from_ = 0.0;
    double to_ = 0.0;
    std::size_t count_ = 0;
    std::size_t next_ = 0;
};
