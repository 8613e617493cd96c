// How still the export's progress bar stands: the largest export each format
// allows of the raised sample face (130 x 150 points, 100 mm wide), made and
// written by the one export door into a temporary folder, every report timed.
// Prints each format's whole time and its longest gaps between two reports
// with where on the bar they lie: a stop is heard at reports only, so the
// longest gap is also the longest a キャンセル may wait.
//
//   export_gaps [--stops] [FORMAT...]
//
// formats: stl 3mf 3mf-painted obj ply png (all by default). --stops: each
// export made again and stopped from another thread at each tenth of its
// time, the longest wait for the stop to be heard printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include "bench/bench_window.h"
#include "export/export_files.h"
#include "export/export_plan.h"
#include "export/relief_export.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGapsShown = 3;
constexpr int kTenths = 10;

struct Case {
    std::string_view name;
    ExportFormat format;
    bool painted;
};
constexpr Case kCases[] = {{"stl", ExportFormat::Stl, false},
                           {"3mf", ExportFormat::ThreeMf, false},
                           {"3mf-painted", ExportFormat::ThreeMf, true},
                           {"obj", ExportFormat::Obj, false},
                           {"ply", ExportFormat::Ply, false},
                           {"png", ExportFormat::HeightMap, false}};

struct Report {
    Clock::time_point at;
    double done;
};

struct Gap {
    double seconds;
    double from;  // the bar before and after it
    double to;
};

// The finest cell the format's limit allows: the largest N that keeps
// within it, the cell exactly the point spacing / N.
ExportOptions LargestAllowed(const ReliefView& relief, const Case& c) {
    ExportOptions options;
    if (c.painted) options.paint = PaintOptions{};
    const double spacing = options.size.widthMm / (relief.width - 1);
    ExportOptions finer = options;
    for (int split = 1;; ++split) {
        finer.cellMm = spacing / split;
        if (CheckExportLimits(relief.width, relief.height, c.format, finer)) return options;
        options = finer;
    }
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The export again, stopped from another thread at each tenth of its time
// but the last: how long each stop waited to be heard. A stop after the
// renames have begun is not heard (the set is written).
void MeasureStops(const ExportJob& job, double total) {
    double longest = 0.0;
    int heard = 0;
    int early = 0;  // exports that ended before their stop was asked for
    for (int tenth = 1; tenth < kTenths; ++tenth) {
        std::stop_source stop;
        Clock::time_point asked{};
        std::jthread stopper([&stop, &asked, wait = total * tenth / kTenths] {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            asked = Clock::now();
            stop.request_stop();
        });
        try {
            ExportRelief(job, {}, stop.get_token());
            const Clock::time_point ended = Clock::now();
            stopper.join();
            if (ended < asked) ++early;
        } catch (const ExportCancelled&) {
            const Clock::time_point stopped = Clock::now();
            stopper.join();  // `asked` is written by then
            longest = std::max(longest, Seconds(stopped - asked));
            ++heard;
        }
        if (stopper.joinable()) stopper.join();
        for (const std::string& file : ExportFiles(job.path, job.format))
            std::filesystem::remove(file);
    }
    std::printf("    stops heard %d of %d (%d asked after the end), the longest after %.3f s\n",
                heard, kTenths - 1, early, longest);
    std::fflush(stdout);
}

void Measure(const ReliefView& relief, const Case& c, const std::filesystem::path& folder,
             bool withStops) {
    const ExportOptions options = LargestAllowed(relief, c);
    const std::optional<ExportPlan> plan = PlanExport(relief.width, relief.height, options);
    const std::string path = (folder / ("largest." + std::string(ExtensionOf(c.format)))).string();
    const ExportJob job = ExportJobOf(relief, c.format, options, path);
    std::vector<Report> reports;
    reports.reserve(1 << 16);
    const Clock::time_point start = Clock::now();
    reports.push_back({start, 0.0});
    ExportRelief(job, [&reports](double done) { reports.push_back({Clock::now(), done}); });
    reports.push_back({Clock::now(), 1.0});

    std::vector<Gap> gaps;
    for (std::size_t i = 1; i < reports.size(); ++i)
        gaps.push_back(
            {Seconds(reports[i].at - reports[i - 1].at), reports[i - 1].done, reports[i].done});
    const auto longest = std::min<std::size_t>(kGapsShown, gaps.size());
    std::partial_sort(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(longest), gaps.end(),
                      [](const Gap& a, const Gap& b) { return a.seconds > b.seconds; });
    std::printf(
        "%-12s cell %.4f mm (N = %llu, %llu triangles, %llu x %llu)  total %6.2f s  reports %zu\n",
        std::string(c.name).c_str(), options.cellMm, static_cast<unsigned long long>(plan->split),
        static_cast<unsigned long long>(plan->TrianglesOf(c.format, false)),
        static_cast<unsigned long long>(plan->columns), static_cast<unsigned long long>(plan->rows),
        Seconds(reports.back().at - start), reports.size() - 2);
    // When the bar first reached each tenth: how the shares of the phases
    // match their times.
    std::printf("    tenths at");
    std::size_t next = 0;
    for (int tenth = 1; tenth <= kTenths; ++tenth) {
        while (next < reports.size() && reports[next].done < tenth / static_cast<double>(kTenths))
            ++next;
        if (next < reports.size()) std::printf(" %.2f", Seconds(reports[next].at - start));
    }
    std::printf(" s\n");
    for (std::size_t i = 0; i < longest; ++i)
        std::printf("    gap %5.3f s  from %.4f to %.4f\n", gaps[i].seconds, gaps[i].from,
                    gaps[i].to);
    std::fflush(stdout);
    for (const std::string& file : ExportFiles(path, c.format)) std::filesystem::remove(file);
    if (withStops) MeasureStops(job, Seconds(reports.back().at - start));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> asked(argv + 1, argv + argc);
    const auto stops = std::find(asked.begin(), asked.end(), "--stops");
    const bool withStops = stops != asked.end();
    if (withStops) asked.erase(stops);
    BenchWindow window;
    RaiseSampleFace(window);
    const ReliefView relief = window->Relief();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vornel-export-gaps-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const Case& c : kCases)
        if (asked.empty() || std::find(asked.begin(), asked.end(), c.name) != asked.end())
            Measure(relief, c, folder, withStops);
    std::filesystem::remove_all(folder);
    return 0;
}
