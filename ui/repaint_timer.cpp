// Redraws the views once the window system's repaints have stopped arriving.
#include "ui/zelk_dlg.h"

void CZelkDlg::OnTimer(int /*id*/) {
    const int painted = m_nPaintCount;
    const int seenLastTick = m_nPaintSnapshot;
    if (painted != 0 && seenLastTick == painted) {
        // Both counters end at 0 even when the re-read fails, so a missing
        // source bitmap is reported once and not again at every tick.
        struct ResetCounters {
            CZelkDlg& dlg;
            ~ResetCounters() {
                dlg.m_nPaintSnapshot = 0;
                dlg.m_nPaintCount = 0;
            }
        } reset{*this};
        if (m_bImageLoaded == 1) {
            if (m_bGridOff == 0)
                OnAttachGrid();
            else
                OnRemoveGrid();
            DrawPhotoView();
        }
        DrawSideSections();
        DrawTopSections();
    } else {
        m_nPaintSnapshot = painted;
    }
}
