#include "history/history_step.h"

#include "ui/zelk_dlg.h"

void HistoryStep::ExchangeWith(CZelkDlg& window) {
    if (auto* depths = std::get_if<DepthChanges>(&other))
        depths->ExchangeWith(window.m_points);
    else
        std::get<PictureState>(other).ExchangeWith(window);
}

std::size_t HistoryStep::Bytes() const {
    // The variant's storage is counted once, as part of this object.
    if (const auto* depths = std::get_if<DepthChanges>(&other))
        return sizeof *this - sizeof *depths + depths->Bytes();
    const PictureState& picture = std::get<PictureState>(other);
    return sizeof *this - sizeof picture + picture.Bytes();
}
