#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/face_model.h"
#include "model/face_point.h"
#include "model/relief_document.h"
#include "model/relief_view.h"
#include "platform/file.h"
#include "platform/window_host.h"
#include "views/view_surface.h"

// Longest path the program keeps in its fixed path buffers (Linux PATH_MAX).
inline constexpr int kMaxPathChars = 4096;

struct PointD {
    double x;
    double y;
};

// The main window's logic: the face model, the tool and display state, and
// every command, click and tick handler. Toolkit-free; a WindowHost does what
// the window system does. Created once; nothing is allocated per image, ring
// or redraw.
class CZelkDlg : public ReliefDocument {
public:
    explicit CZelkDlg(WindowHost& host);
    CZelkDlg(const CZelkDlg&) = delete;
    CZelkDlg& operator=(const CZelkDlg&) = delete;

    // --- Entry points for the hosts: each handles one event to completion and
    // reports a FileError that ends it, as the framework would. ---
    void InitDialog();            // dialog creation: OnInitDialog
    void SendCommand(int id);     // menu item, button, F1; ignored when grayed/disabled
    void SendSysCommand(int id);  // system menu
    void SendTimer(int id);       // a timer tick
    void SendPaint();             // a window-system repaint of the window
    void SendLButtonDown();       // left button in the client area
    // Enter as OK: the height-step field's text is checked as the framework's
    // data exchange would; closes the window when it holds an integer.
    void SendOK(const std::string& heightStepText);
    void SendCancel();  // Escape, close box, Alt+F4

    bool IsMenuItemEnabled(int id) const;
    bool IsButtonEnabled(int id) const;
    const std::string& Title() const override { return m_strTitle; }
    WindowHost& Host() { return m_host; }

    // --- The door for the additions around the main window (ReliefDocument). ---
    void AddObserver(ReliefObserver& observer) override;
    void RemoveObserver(ReliefObserver& observer) override;
    ReliefView Relief() const override;
    ReliefSnapshot Capture() const override;
    bool Restore(const ReliefSnapshot& snapshot,
                 ReliefChange change = ReliefChange::Restored) override;
    bool ApplyDepths(std::span<const float> depths, ReliefChange change) override;
    void AbandonPick() override;
    bool TakeBackClick() override;
    void SendAction(const std::function<void()>& action) override;
    // Called by the window's own routines around their changes.
    void NotifyReliefChanging(ReliefChange change);
    void NotifyReliefChanged(ReliefChange change);
    void NotifyModelSaved();

    // --- Part of the application shell (ui/). ---
    bool OnInitDialog();
    void ResetState();
    void StartRepaintTimer();
    void OnPaint();
    void OnSysCommand(int id);
    void OnAppAbout();
    void OnProgramHelp();
    void OnHelp();
    void OnAppExit();
    void OnTimer(int id);
    void UpdateData(bool saveAndValidate);
    void SetWindowText(const std::string& title);
    void EnableMenuItem(int id, bool enabled);
    void EnableButton(int id, bool enabled);

    // Commands and controls.
    void OnTurnLeft5();
    void OnTurnRight5();
    void OnTiltUp5();
    void OnTiltDown5();
    void OnTurnLeft1();
    void OnTurnRight1();
    void OnTiltUp1();
    void OnTiltDown1();
    void OnBackToFront();
    void OnHeightStepUp();
    void OnHeightStepDown();
    void OnRaiseMode();
    void OnAverageMode();
    void OnClear();

    // --- Image and model files (io/). ---
    void OnOpenImage();
    void OnSwapImage();
    void DrawPhotoView();
    void OnRemoveGrid();
    void OnAttachGrid();
    void OnSaveModelAs();
    void OnSaveModel();
    void OnOpenModel();
    void OnSaveImageAs();

    // --- Views (views/). ---
    void ClearPictureViews();
    void ClearSideSectionView();
    void ClearTopSectionView();
    void MarkFrontPixel(int x, int y);
    void DrawFrontView();
    void DrawSideSections();
    void DrawTopSections();

    // --- Relief shaping (shaping/). ---
    void OnLButtonDown();
    void PickEllipseRaise(int x, int y);
    void PickEllipseAverage(int x, int y);
    void SweepEllipse();
    void TraceOutline(bool place);
    void UpdatePointAt(int x, int y);

    // --- Members, in declaration order. ---
    std::int32_t m_nShownWidth = 0;
    std::int32_t m_nShownHeight = 0;
    std::int32_t m_nAngleH = 0;
    std::int32_t m_nAngleV = 0;
    std::int32_t m_nHeightStep = 0;
    std::string m_strMode;
    std::string m_strPrompt;
    int m_hIcon = 0;
    std::int32_t m_nImageWidth = 0;
    std::int32_t m_nImageHeight = 0;
    std::int32_t m_nRowPad = 0;
    std::int32_t m_nPaintCount = 0;
    std::int32_t m_nPaintSnapshot = 0;
    std::int32_t m_bTimerOn = 0;
    FacePoint m_points[face_model::kMaxPoints] = {};
    std::uint8_t m_colors[face_model::kMaxPoints][3] = {};
    std::int32_t m_nPointCount = 0;
    FacePoint m_viewPoints[face_model::kMaxPoints] = {};
    std::int8_t m_nClickPhase = 0;
    double m_pick[6] = {};
    double m_dMinorRadius = 0.0;
    PointD m_centre = {};
    PointD m_axisA = {};
    PointD m_axisB = {};
    PointD m_apex = {};
    double m_outlineX[face_model::kMaxOutlineSamples] = {};
    double m_outlineY[face_model::kMaxOutlineSamples] = {};
    double m_ringX[face_model::kMaxOutlineSamples] = {};
    double m_ringY[face_model::kMaxOutlineSamples] = {};
    double m_dRingHeight = 0.0;
    std::uint8_t m_visited[face_model::kMaxPoints] = {};
    std::int8_t m_nToolMode = 0;
    std::int8_t m_bAverage = 0;
    std::int8_t m_bGridOff = 0;
    std::int8_t m_bImageLoaded = 0;
    std::uint8_t m_bmpHeader[60] = {};
    std::int32_t m_nClickCount = 0;
    std::int32_t m_nFirstClickY = 0;
    std::string m_strImageName;
    std::string m_strSourcePath;
    std::string m_strModelPath;
    char m_szHelpPath[kMaxPathChars] = {};
    char m_szTempImagePath[kMaxPathChars] = {};

    // --- The window's own controls (what the window system keeps). ---
    ViewSurface m_frontView;
    ViewSurface m_photoView;
    ViewSurface m_sideSectionView;
    ViewSurface m_topSectionView;

    // --- Kept for the door. ---
    // The photograph's own pixels as the last open or swap read them.
    std::uint8_t m_photo[face_model::kMaxPoints][3] = {};
    std::int32_t m_nPhotoCount = 0;  // pixels that read put there
    // What each of the first two white marks of an ellipse covered, so that a
    // click taken back leaves the front view as it was.
    struct CoveredPixel {
        bool valid = false;
        int x = 0;
        int y = 0;
        ColorRef color = 0;
        std::uint64_t before = 0;  // the front view's generation before the mark
        std::uint64_t after = 0;   // and after it
    };
    CoveredPixel m_coveredByMark[2];

private:
    // Program folder with its trailing separator, from the running program's path.
    std::string ProgramFolder();
    void ReportFileError(const FileError& error);
    template <typename Handler>
    void Guarded(Handler handler);

    WindowHost& m_host;
    std::string m_strTitle;
    std::vector<ReliefObserver*> m_observers;
    bool m_bChangePending = false;  // a change was announced and has not ended
    bool m_menuEnabled[6] = {};
    bool m_gridButtonEnabled[2] = {true, true};
};

// Shows the wait cursor for the lifetime of the object, also when a file
// error ends the command early.
class WaitCursor {
public:
    explicit WaitCursor(WindowHost& host) : host_(host) { host_.BeginWaitCursor(); }
    ~WaitCursor() { host_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    WindowHost& host_;
};
