// The turning, height-step, mode and clear buttons.
#include "ui/tool_state.h"
#include "ui/zelk_dlg.h"

namespace {

// Degrees added to or taken from an angle for each press.
constexpr int kCoarseTurn = 5;
constexpr int kFineTurn = 1;
constexpr int kHeightStepLimit = 10;

}  // namespace

// Left adds to the horizontal angle and right subtracts. The angle is not wrapped, so it can pass
// 360 or go below 0. UpdateData(false) shows the new angle before the view is redrawn from it.
void CZelkDlg::OnTurnLeft5() {
    m_nAngleH += kCoarseTurn;
    UpdateData(false);
    DrawFrontView();
}

void CZelkDlg::OnTurnRight5() {
    m_nAngleH -= kCoarseTurn;
    UpdateData(false);
    DrawFrontView();
}

// Up subtracts from the vertical angle and down adds.
void CZelkDlg::OnTiltUp5() {
    m_nAngleV -= kCoarseTurn;
    UpdateData(false);
    DrawFrontView();
}

void CZelkDlg::OnTiltDown5() {
    m_nAngleV += kCoarseTurn;
    UpdateData(false);
    DrawFrontView();
}

void CZelkDlg::OnTurnLeft1() {
    m_nAngleH += kFineTurn;
    UpdateData(false);
    DrawFrontView();
}

void CZelkDlg::OnTurnRight1() {
    m_nAngleH -= kFineTurn;
    UpdateData(false);
    DrawFrontView();
}

void CZelkDlg::OnTiltUp1() {
    m_nAngleV -= kFineTurn;
    UpdateData(false);
    DrawFrontView();
}

void CZelkDlg::OnTiltDown1() {
    m_nAngleV += kFineTurn;
    UpdateData(false);
    DrawFrontView();
}

void CZelkDlg::OnBackToFront() {
    m_nAngleH = 0;
    m_nAngleV = 0;
    UpdateData(false);
    DrawFrontView();
}

// The step stays within -10 to 10: at 10 a press returns without touching the display, and 9 still
// becomes 10. Zero is a valid step.
void CZelkDlg::OnHeightStepUp() {
    if (m_nHeightStep >= kHeightStepLimit) return;
    m_nHeightStep += 1;
    UpdateData(false);
}

void CZelkDlg::OnHeightStepDown() {
    if (m_nHeightStep <= -kHeightStepLimit) return;
    m_nHeightStep -= 1;
    UpdateData(false);
}

// Restarts the click count, so clicks counted under the previous tool do not carry over, and
// prompts for the first end.
void CZelkDlg::OnRaiseMode() {
    m_nClickCount = 0;
    m_nToolMode = tool::kRaise;
    m_strMode = tool::kRaiseCaption;
    m_strPrompt = tool::kFirstEndPrompt;
    UpdateData(false);
}

void CZelkDlg::OnAverageMode() {
    m_nClickCount = 0;
    m_nToolMode = tool::kAverage;
    m_strMode = tool::kAverageCaption;
    m_strPrompt = tool::kFirstEndPrompt;
    UpdateData(false);
}

void CZelkDlg::OnClear() {
    m_nClickPhase = tool::kFirstEnd;
    m_nToolMode = tool::kNoTool;
    m_strMode.clear();
    m_strPrompt.clear();
    UpdateData(false);
    // Runs the handler that matches the current grid state, so clearing the tool does not switch
    // the grid on or off.
    if (m_bGridOff == 0)
        OnAttachGrid();
    else
        OnRemoveGrid();
}
