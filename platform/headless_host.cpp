/*
 * Stands in for a window system by printing visible events to a stream and keeping the rest as
 * state to query. A file dialog never waits: it takes the next queued answer, so answers must be
 * queued before the code that asks runs.
 */
#include "platform/headless_host.h"

#include "platform/path.h"

HeadlessHost::HeadlessHost(std::string programFile, std::ostream& out)
    : programFile_(std::move(programFile)), out_(out) {}

void HeadlessHost::QueueAnswer(std::optional<std::string> path) {
    answers_.push_back(std::move(path));
}

bool HeadlessHost::MenuItemEnabled(int id) const {
    // An id that was never switched either way has no entry and counts as enabled.
    const auto it = menu_.find(id);
    return it == menu_.end() || it->second;
}

bool HeadlessHost::ButtonEnabled(int id) const {
    const auto it = buttons_.find(id);
    return it == buttons_.end() || it->second;
}

void HeadlessHost::MessageBox(const std::string& text, const std::string& caption) {
    out_ << "message\t" << caption << '\t' << text << '\n';
}

void HeadlessHost::ReportFileError(const std::string& path, const std::string& reason) {
    out_ << "file-error\t" << path << '\t' << reason << '\n';
}

std::optional<FileDialogResult> HeadlessHost::FileDialog(const FileDialogRequest& request) {
    lastDialog_ = request;
    // An empty queue and a queued nullopt both read as cancel; the latter also uses up its entry.
    if (answers_.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(answers_.front());
    answers_.pop_front();
    if (!answer) return std::nullopt;
    FileDialogResult result;
    result.path = *answer;
    result.name = path::FileNameOf(*answer);
    return result;
}

void HeadlessHost::ShellOpen(const std::string& path) { out_ << "open\t" << path << '\n'; }

void HeadlessHost::StartTimer(int /*id*/, int periodMs) { timerPeriodMs_ = periodMs; }

void HeadlessHost::ShowAbout() { out_ << "about\n"; }

void HeadlessHost::CloseWindow() {
    // Repeated closes print a single line.
    if (closed_) return;
    closed_ = true;
    out_ << "close\n";
}
