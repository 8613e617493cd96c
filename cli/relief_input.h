#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/headless_host.h"

class CZelkDlg;

// A command's INPUT opened in a main window without a display, exactly as
// its File menu opens it: a model with its companion bitmap through
// "立体画像を開く(&C)", anything else through "画像を開く(&O)", with the same
// checks. What the window would show in a box is kept, not printed.
class ReliefInput {
public:
    ReliefInput();
    ~ReliefInput();
    ReliefInput(const ReliefInput&) = delete;
    ReliefInput& operator=(const ReliefInput&) = delete;

    // Nothing when the input opened; otherwise the line to print after
    // "vornel-cli: ", in English: "cannot open PATH: REASON" for a file that
    // cannot be opened, "cannot read INPUT: REASON" for a refusal (the
    // window's message told in English; "not a picture in a known format"
    // for a file that is no picture), the advice to run `shape` or `prepare`
    // first for a photograph, and "MODEL holds N of M points" for a model
    // file shorter than its companion's points (the window would leave the
    // rest flat; a longer one is read as the window reads it).
    std::optional<std::string> Open(const std::string& input);
    // Saves the window's relief as "名前を付けて立体画像を保存(&A)" does, with
    // `output` as the dialog's answer: the model and its companion bitmap.
    // Nothing when saved; otherwise the line to print after "vornel-cli: "
    // ("cannot write PATH: REASON", or "cannot write OUTPUT: MESSAGE" for a
    // refusal). A model or companion new to the folder is removed again then.
    std::optional<std::string> SaveModelAs(const std::string& output);
    CZelkDlg& Window() { return *window_; }

private:
    // Collects the host's printing before the host exists.
    struct Output {
        std::ostringstream ignored;
    };
    class Host;

    std::optional<std::string> ShortModelRefusal(const std::string& model) const;

    std::unique_ptr<Host> host_;
    std::unique_ptr<CZelkDlg> window_;
};
