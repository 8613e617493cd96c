#include "cli/relief_input.h"

#include <filesystem>
#include <sstream>

#include "io/model_path.h"
#include "platform/file.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

// The window system for the one open command: its first refusal is kept.
class ReliefInput::Host : private ReliefInput::Output, public HeadlessHost {
public:
    Host() : HeadlessHost("vornel-cli", ignored) {}
    void MessageBox(const std::string& text, const std::string& /*caption*/) override {
        Keep(saving ? "cannot write " : "cannot read ", std::string(), text);
    }
    void ReportFileError(const std::string& path, const std::string& reason) override {
        Keep(saving ? "cannot write " : "cannot open ", path, reason);
    }
    void Keep(const char* what, const std::string& path, const std::string& reason) {
        if (!refusal) refusal = what + (path.empty() ? input : path) + ": " + reason;
    }

    std::string input;
    bool saving = false;
    std::optional<std::string> refusal;
};

ReliefInput::ReliefInput()
    : host_(std::make_unique<Host>()), window_(std::make_unique<CZelkDlg>(*host_)) {
    window_->InitDialog();
}

ReliefInput::~ReliefInput() = default;

std::optional<std::string> ReliefInput::Open(const std::string& input) {
    // The input itself first: a missing model is named, not its companion.
    try {
        File(input, File::Mode::Read).Close();
    } catch (const FileError& error) {
        return "cannot open " + error.Path() + ": " + error.Reason();
    }
    host_->input = input;
    host_->refusal.reset();
    host_->QueueAnswer(input);
    window_->SendCommand(IsModelPath(input) ? ids::kOpenModel : ids::kOpenImage);
    return host_->refusal;
}

std::optional<std::string> ReliefInput::SaveModelAs(const std::string& output) {
    // The companion as the window names it: the last three bytes replaced.
    constexpr std::size_t kExtensionBytes = 3;
    const std::string companion =
        output.substr(0, output.size() < kExtensionBytes ? 0 : output.size() - kExtensionBytes) +
        "bmp";
    std::error_code ignored;
    const bool hadModel = std::filesystem::exists(output, ignored);
    const bool hadCompanion = std::filesystem::exists(companion, ignored);
    host_->input = output;
    host_->saving = true;
    host_->refusal.reset();
    host_->QueueAnswer(output);
    window_->SendCommand(ids::kSaveModelAs);
    host_->saving = false;
    if (host_->refusal) {
        if (!hadModel) std::filesystem::remove(output, ignored);
        if (!hadCompanion) std::filesystem::remove(companion, ignored);
    }
    return host_->refusal;
}
