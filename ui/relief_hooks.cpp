// The hooks through which the additions around the main window follow the relief.
#include <algorithm>

#include "ui/zelk_dlg.h"

void CZelkDlg::AddObserver(ReliefObserver& observer) { m_observers.push_back(&observer); }

void CZelkDlg::RemoveObserver(ReliefObserver& observer) { std::erase(m_observers, &observer); }

void CZelkDlg::NotifyReliefChanging(ReliefChange change) {
    m_bChangePending = true;
    for (ReliefObserver* observer : m_observers) observer->ReliefChanging(change);
}

void CZelkDlg::NotifyReliefChanged(ReliefChange change) {
    m_bChangePending = false;
    for (ReliefObserver* observer : m_observers) observer->ReliefChanged(change);
}

ReliefView CZelkDlg::Relief() const {
    ReliefView view;
    view.loaded = m_bImageLoaded != 0;
    view.width = m_nImageWidth;
    view.height = m_nImageHeight;
    const auto count = static_cast<std::size_t>(m_nPointCount);
    view.points = std::span<const FacePoint>(m_points, count);
    view.colors = std::span<const std::uint8_t[3]>(m_colors, count);
    view.sourcePath = m_strSourcePath;
    return view;
}
