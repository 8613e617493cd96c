#include "cli/relief_input.h"

#include <filesystem>
#include <sstream>
#include <string_view>

#include "cli/photo_input.h"
#include "io/model_path.h"
#include "model/face_point.h"
#include "photo/photo_decoder.h"
#include "photo/photo_error.h"
#include "photo/photo_file.h"
#include "platform/file.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

namespace {

// The main window's refusals, in vornel-cli's words.
struct WindowMessage {
    std::string_view window;
    std::string_view english;
};
constexpr WindowMessage kWindowMessages[] = {
    {"画像が大きすぎます（ピクセル単位で１３０×１５０「横×縦」以内）",
     "the bitmap is larger than 130 x 150 pixels"},
    {"２４ビットビットマップの画像を使用してください", "not a 24-bit bitmap"},
    {"画像ファイルが壊れているか、途中で切れています", "the bitmap is damaged or cut short"},
    {"同じサイズの画像を読み込んでください", "the picture is not the same size"},
    {"立体画像ファイルが壊れています", "the model file is damaged"},
    {"立体画像はbmp以外の拡張子で保存してください",
     "a model's name must not end in bmp (that is its companion's)"},
};

std::string English(const std::string& message) {
    for (const WindowMessage& known : kWindowMessages)
        if (message == known.window) return std::string(known.english);
    return "refused";
}

// Why a photograph given where a model or face bitmap is wanted cannot be
// opened: it is a picture, to be shaped first, or it is none.
std::string PhotographRefusal(const std::string& input) {
    try {
        PhotoDecoder decoder(ReadPhotoFile(input));
    } catch (const FileError& error) {
        return "cannot open " + error.Path() + ": " + error.Reason();
    } catch (const PhotoError& error) {
        return "cannot read " + input + ": " + error.what();
    }
    return input + " is a photograph, not a model or face bitmap: make a model of it with "
                   "'vornel-cli shape " +
           input + " OUTPUT.vmz' (or a face bitmap with 'vornel-cli prepare') first";
}

}  // namespace

// The window system for the one open command: its first refusal is kept.
class ReliefInput::Host : private ReliefInput::Output, public HeadlessHost {
public:
    Host() : HeadlessHost("vornel-cli", ignored) {}
    void MessageBox(const std::string& text, const std::string& /*caption*/) override {
        Keep(saving ? "cannot write " : "cannot read ", std::string(), English(text));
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
    const bool model = IsModelPath(input);
    if (!model && IsPhotographInput(input)) return PhotographRefusal(input);
    host_->input = input;
    host_->refusal.reset();
    host_->QueueAnswer(input);
    window_->SendCommand(model ? ids::kOpenModel : ids::kOpenImage);
    if (host_->refusal || !model) return host_->refusal;
    return ShortModelRefusal(input);
}

std::optional<std::string> ReliefInput::ShortModelRefusal(const std::string& model) const {
    // The window leaves what a short file lacks flat; a command would make
    // a flat slab of it without a word.
    const std::uint64_t points = window_->Relief().points.size();
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(model, error);
    if (error) return "cannot open " + model + ": " + error.message();
    const std::uint64_t held = bytes / sizeof(FacePoint);
    if (held >= points) return std::nullopt;
    return model + " holds " + std::to_string(held) + " of " + std::to_string(points) + " points";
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
