#include "cli/relief_input.h"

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
        Keep("cannot read ", std::string(), text);
    }
    void ReportFileError(const std::string& path, const std::string& reason) override {
        Keep("cannot open ", path, reason);
    }
    void Keep(const char* what, const std::string& path, const std::string& reason) {
        if (!refusal) refusal = what + (path.empty() ? input : path) + ": " + reason;
    }

    std::string input;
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
