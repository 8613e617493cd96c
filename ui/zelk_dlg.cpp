/*
 * Takes window events from the host, runs the matching handler and sends the resulting state back
 * to the host. The Send methods and InitDialog are the way in; those that run handlers do so
 * inside Guarded, which turns a FileError into a report. InitDialog has to come first, since it
 * builds the file paths, resets the state and starts the repaint timer. Enabled flags and the
 * title are kept here as well as passed to the host, so that commands can be refused and the title
 * read back without asking it.
 */
#include "ui/zelk_dlg.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/path.h"
#include "ui/control_ids.h"
#include "ui/tool_state.h"

namespace {

constexpr char kAboutMenuText[] = "&About Zelk...";
constexpr char kProgramHelpFile[] = "Orvix.hlp";
constexpr char kKeyHelpFile[] = "Tiemra.hlp";
constexpr char kScratchImageFile[] = "testo.bmp";
constexpr int kStartHeightStep = 5;
constexpr char kSystemMenuSeparator[] = "";

// The result also indexes m_menuEnabled. Callers take -1 as an item that has no flag and is
// enabled.
int FileMenuSlot(int id) {
    for (int i = 0; i < 6; ++i)
        if (ids::kFileMenuItems[i] == id) return i;
    return -1;
}

// Taking the array by reference makes sizeof give its full size, so a longer text is cut to 4095
// bytes and still gets its terminator.
void CopyPath(char (&target)[kMaxPathChars], const std::string& text) {
    std::snprintf(target, sizeof target, "%s", text.c_str());
}

}  // namespace

CZelkDlg::CZelkDlg(WindowHost& host)
    : m_frontView(surfaces::kPictureWidth, surfaces::kPictureHeight, 130, 150, kBackgroundGrey),
      m_photoView(surfaces::kPictureWidth, surfaces::kPictureHeight, 130, 150, kBackgroundGrey),
      m_sideSectionView(surfaces::kSideWidth, surfaces::kSideHeight, 260, 149, kWhite),
      m_topSectionView(surfaces::kTopWidth, surfaces::kTopHeight, 132, 149, kWhite),
      m_host(host) {
    m_hIcon = ids::kMainIcon;
    // Assigned directly, without a call to the host; the dialog template carries the same caption.
    m_strTitle = "Vornel";
    // The menu as the resource defines it, before ResetState touches it.
    for (bool& enabled : m_menuEnabled) enabled = true;
}

// Only FileError is caught; any other exception passes through. If the error struck between
// NotifyReliefChanging and NotifyReliefChanged, the closing notice is sent from here, so observers
// are not left waiting for the end of a change.
template <typename Handler>
void CZelkDlg::Guarded(Handler handler) {
    try {
        handler();
    } catch (const FileError& error) {
        ReportFileError(error);
        // What the command changed before the error stays; observers start afresh.
        if (m_bChangePending) NotifyReliefChanged(ReliefChange::Replaced);
    }
}

void CZelkDlg::ReportFileError(const FileError& error) {
    m_host.ReportFileError(error.Path(), error.Reason());
}

void CZelkDlg::InitDialog() {
    Guarded([this] { OnInitDialog(); });
}

void CZelkDlg::SendCommand(int id) {
    const int slot = FileMenuSlot(id);
    if (slot >= 0 && !m_menuEnabled[slot]) return;
    // The gate applies to commands only: OnTimer calls OnAttachGrid and OnRemoveGrid directly, so
    // its redraw works whatever the state of the buttons.
    if ((id == ids::kRemoveGrid || id == ids::kAttachGrid) && !IsButtonEnabled(id)) return;
    // Kept to compare after the handler, so the turn and tilt handlers need not tell the observers
    // themselves. The comparison also runs when a FileError ended the command.
    const int angleH = m_nAngleH;
    const int angleV = m_nAngleV;
    Guarded([this, id] {
        switch (id) {
            case ids::kTurnLeft5: OnTurnLeft5(); break;
            case ids::kTurnRight5: OnTurnRight5(); break;
            case ids::kTiltUp5: OnTiltUp5(); break;
            case ids::kTiltDown5: OnTiltDown5(); break;
            case ids::kTurnLeft1: OnTurnLeft1(); break;
            case ids::kTurnRight1: OnTurnRight1(); break;
            case ids::kTiltUp1: OnTiltUp1(); break;
            case ids::kTiltDown1: OnTiltDown1(); break;
            case ids::kBackToFront: OnBackToFront(); break;
            case ids::kHeightStepUp: OnHeightStepUp(); break;
            case ids::kHeightStepDown: OnHeightStepDown(); break;
            case ids::kRaiseMode: OnRaiseMode(); break;
            case ids::kAverageMode: OnAverageMode(); break;
            case ids::kClear: OnClear(); break;
            case ids::kRemoveGrid: OnRemoveGrid(); break;
            case ids::kAttachGrid: OnAttachGrid(); break;
            case ids::kOpenImage: OnOpenImage(); break;
            case ids::kOpenModel: OnOpenModel(); break;
            case ids::kSaveModel: OnSaveModel(); break;
            case ids::kSaveModelAs: OnSaveModelAs(); break;
            case ids::kSaveImageAs: OnSaveImageAs(); break;
            case ids::kSwapImage: OnSwapImage(); break;
            case ids::kAppExit: OnAppExit(); break;
            case ids::kProgramHelp: OnProgramHelp(); break;
            case ids::kAppAbout: OnAppAbout(); break;
            case ids::kHelpKey: OnHelp(); break;
            case ids::kSysAbout: OnSysCommand(id); break;
            default: break;
        }
    });
    if (m_nAngleH != angleH || m_nAngleV != angleV)
        for (ReliefObserver* observer : m_observers) observer->AnglesChanged();
}

void CZelkDlg::SendSysCommand(int id) {
    Guarded([this, id] { OnSysCommand(id); });
}

void CZelkDlg::SendTimer(int id) {
    Guarded([this, id] { OnTimer(id); });
}

void CZelkDlg::SendPaint() {
    Guarded([this] { OnPaint(); });
}

void CZelkDlg::SendLButtonDown() {
    Guarded([this] { OnLButtonDown(); });
}

// Gives work from outside the window the same error handling as its own commands. Unlike
// SendCommand, it does not compare the angles afterwards.
void CZelkDlg::SendAction(const std::function<void()>& action) {
    Guarded([&action] { action(); });
}

void CZelkDlg::SendOK(const std::string& heightStepText) {
    // The framework's integer exchange: optional blanks and sign, digits, blanks.
    const char* text = heightStepText.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would make a
    // good number look bad.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // An unmoved end means no digits were found, as with an empty text. The range test is needed
    // where long is wider than 32 bits.
    bool isInteger = end != text && errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
    // What follows the digits may only be blanks or tabs: "12 " passes, while "12a" and "3.5"
    // fail.
    for (const char* rest = end; isInteger && *rest != '\0'; ++rest)
        isInteger = *rest == ' ' || *rest == '\t';
    // On bad input the window stays open and the old height step is kept.
    if (!isInteger) {
        m_host.MessageBox("整数を入力してください。", "Vornel");
        return;
    }
    m_nHeightStep = static_cast<std::int32_t>(value);
    m_host.CloseWindow();
}

void CZelkDlg::SendCancel() { m_host.CloseWindow(); }

bool CZelkDlg::IsMenuItemEnabled(int id) const {
    const int slot = FileMenuSlot(id);
    return slot < 0 || m_menuEnabled[slot];
}

bool CZelkDlg::IsButtonEnabled(int id) const {
    if (id == ids::kRemoveGrid) return m_gridButtonEnabled[0];
    if (id == ids::kAttachGrid) return m_gridButtonEnabled[1];
    return true;
}

std::string CZelkDlg::ProgramFolder() { return path::FolderOf(m_host.ModuleFileName()); }

bool CZelkDlg::OnInitDialog() {
    UpdateData(false);
    if (m_host.HasSystemMenu() && kAboutMenuText[0] != '\0') {
        m_host.AppendSystemMenuItem(0, kSystemMenuSeparator);
        m_host.AppendSystemMenuItem(ids::kSysAbout, kAboutMenuText);
    }
    const std::string folder = ProgramFolder();
    // The names are appended without a separator because the folder already ends with one.
    CopyPath(m_szHelpPath, folder + kProgramHelpFile);
    CopyPath(m_szTempImagePath, folder + kScratchImageFile);
    // Must be set before ResetState, which leaves the step alone but whose UpdateData call shows
    // it in the field.
    m_nHeightStep = kStartHeightStep;
    ResetState();
    // Has to follow ResetState, which clears m_bTimerOn. In the other order the flag would read 0
    // with the timer running, and a later call would start it again.
    StartRepaintTimer();
    return true;
}

// Returns flags, counters, angles and captions to the state with no image loaded. The points, the
// stored paths and the grid buttons are not touched.
void CZelkDlg::ResetState() {
    m_bImageLoaded = 0;
    m_bGridOff = 0;
    m_nClickPhase = tool::kFirstEnd;
    m_nToolMode = tool::kNoTool;
    m_nPaintSnapshot = 0;
    m_nPaintCount = 0;
    m_bTimerOn = 0;
    m_nClickCount = 0;
    EnableMenuItem(ids::kOpenImage, true);
    EnableMenuItem(ids::kSaveModelAs, false);
    EnableMenuItem(ids::kSaveModel, false);
    EnableMenuItem(ids::kSaveImageAs, false);
    EnableMenuItem(ids::kSwapImage, false);
    m_nAngleH = 0;
    m_nAngleV = 0;
    m_strMode.clear();
    m_strPrompt.clear();
    UpdateData(false);
}

void CZelkDlg::StartRepaintTimer() {
    if (m_bTimerOn != 0) return;
    m_bTimerOn = 1;
    m_host.StartTimer(ids::kRepaintTimer, ids::kRepaintPeriodMs);
}

// OnTimer reads this count: a nonzero value that has not changed since the previous tick means
// repaints have stopped, and only then are the views redrawn.
void CZelkDlg::OnPaint() {
    // The picture areas are redrawn by the repaint timer, never here; the
    // minimized icon and the dialog background are the host's business.
    m_nPaintCount += 1;
}

void CZelkDlg::OnSysCommand(int id) {
    // Windows uses the low four bits of a system command id internally, so they are dropped before
    // comparing.
    if ((id & 0xFFF0) == ids::kSysAbout) m_host.ShowAbout();
}

void CZelkDlg::OnAppAbout() { m_host.ShowAbout(); }

// The path is built in OnInitDialog, whereas OnHelp puts its own together at each call.
void CZelkDlg::OnProgramHelp() { m_host.ShellOpen(m_szHelpPath); }

void CZelkDlg::OnHelp() { m_host.ShellOpen(ProgramFolder() + kKeyHelpFile); }

void CZelkDlg::OnAppExit() { m_host.CloseWindow(); }

// Sends the whole set of fields each time, so a routine that changes a shown member has to call
// this afterwards for the window to follow.
void CZelkDlg::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) return;  // no routine of the program reads a field back
    DisplayFields fields;
    fields.width = m_nShownWidth;
    fields.height = m_nShownHeight;
    fields.angleH = m_nAngleH;
    fields.angleV = m_nAngleV;
    fields.heightStep = m_nHeightStep;
    fields.mode = m_strMode;
    fields.prompt = m_strPrompt;
    m_host.ShowFields(fields);
}

void CZelkDlg::SetWindowText(const std::string& title) {
    m_strTitle = title;
    m_host.SetTitle(title);
}

// The flag makes SendCommand refuse the item and the host call changes its look, so both must be
// updated together. An id outside the File list reaches the host only.
void CZelkDlg::EnableMenuItem(int id, bool enabled) {
    const int slot = FileMenuSlot(id);
    if (slot >= 0) m_menuEnabled[slot] = enabled;
    m_host.EnableMenuItem(id, enabled);
}

// Only the two grid buttons have a flag here; for other ids IsButtonEnabled keeps answering true.
void CZelkDlg::EnableButton(int id, bool enabled) {
    if (id == ids::kRemoveGrid) m_gridButtonEnabled[0] = enabled;
    if (id == ids::kAttachGrid) m_gridButtonEnabled[1] = enabled;
    m_host.EnableButton(id, enabled);
}
