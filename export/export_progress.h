#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <utility>

// Told how far an export has come, from 0 to 1, on the thread that exports.
using ExportProgress = std::function<void(double done)>;

// The export was cancelled before its files were renamed into place: nothing
// is written.
class ExportCancelled : public std::runtime_error {
public:
    ExportCancelled() : std::runtime_error("the export was cancelled") {}
};

// Reports an export's steps as one share of the whole each: a step covers
// [from, to) and is told its items (rows, triangles, bytes) as it goes. Each
// part of a step is heard of at its start and about every thousandth of its
// items, so the progress moves in proportion to the work however large the
// export, and a stop requested through `cancel` is heard at each report:
// it throws ExportCancelled.
class ProgressMeter {
public:
    explicit ProgressMeter(ExportProgress progress = {}, std::stop_token cancel = {})
        : progress_(std::move(progress)), cancel_(std::move(cancel)) {}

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
        stride_ = std::max<std::size_t>(1, count / kReportsPerPart);
        next_ = stride_;
        Tell(from_);
    }
    // done items of the part are done.
    void Done(std::size_t done) {
        if (done < next_) return;
        next_ = done + stride_;
        Tell(count_ == 0 ? to_ : from_ + (to_ - from_) * static_cast<double>(done) / count_);
    }
    void Finish() { Tell(1.0); }
    // Throws ExportCancelled when a stop was requested.
    void CheckCancel() const {
        if (cancel_.stop_requested()) throw ExportCancelled();
    }

private:
    static constexpr std::size_t kReportsPerPart = 1000;

    void Tell(double done) {
        if (progress_) progress_(done);
        CheckCancel();
    }

    ExportProgress progress_;
    std::stop_token cancel_;
    double stepFrom_ = 0.0;
    double stepTo_ = 1.0;
    double from_ = 0.0;
    double to_ = 0.0;
    std::size_t count_ = 0;
    std::size_t stride_ = 1;
    std::size_t next_ = 1;
};
