// The door through which the additions around the main window follow and
// change the relief.
#include <algorithm>
#include <cstring>

#include "ui/control_ids.h"
#include "ui/tool_state.h"
#include "ui/zelk_dlg.h"

static_assert(sizeof ReliefSnapshot::header == sizeof CZelkDlg::m_bmpHeader);

namespace {

// Bytes per point of the colours and of the photograph.
constexpr std::size_t kChannels = 3;

// The photo view drawn from the photograph's own pixels in memory, as the
// re-read of the bitmap draws it: point k * width + c holds the pixel of the
// file's row k (bottom up), column c. A relief without a photograph of its
// own leaves the view as cleared.
void DrawPhotoFromMemory(CZelkDlg& dlg) {
    if (dlg.m_nPhotoCount != dlg.m_nPointCount) return;
    const int width = dlg.m_nImageWidth;
    const int height = dlg.m_nImageHeight;
    for (int k = 0; k < height; ++k)
        for (int c = 0; c < width; ++c) {
            const std::uint8_t* rgb = dlg.m_photo[k * width + c];
            dlg.m_photoView.SetPixel(c, height - 1 - k, MakeColorRef(rgb[0], rgb[1], rgb[2]));
        }
}

}  // namespace

void CZelkDlg::AddObserver(ReliefObserver& observer) { m_observers.push_back(&observer); }

void CZelkDlg::RemoveObserver(ReliefObserver& observer) { std::erase(m_observers, &observer); }

namespace {

// Tells every observer registered when the news began, skipping those that
// an earlier one removed meanwhile.
template <typename Tell>
void TellObservers(const std::vector<ReliefObserver*>& observers, Tell tell) {
    const std::vector<ReliefObserver*> current = observers;
    for (ReliefObserver* observer : current)
        if (std::find(observers.begin(), observers.end(), observer) != observers.end())
            tell(*observer);
}

}  // namespace

void CZelkDlg::NotifyReliefChanging(ReliefChange change) {
    m_bChangePending = true;
    TellObservers(m_observers, [change](ReliefObserver& o) { o.ReliefChanging(change); });
}

void CZelkDlg::NotifyReliefChanged(ReliefChange change) {
    m_bChangePending = false;
    TellObservers(m_observers, [change](ReliefObserver& o) { o.ReliefChanged(change); });
}

void CZelkDlg::NotifyModelSaved() {
    TellObservers(m_observers, [](ReliefObserver& o) { o.ModelSaved(); });
}

ReliefView CZelkDlg::Relief() const {
    ReliefView view;
    view.loaded = m_bImageLoaded != 0;
    view.width = m_nImageWidth;
    view.height = m_nImageHeight;
    const auto count = static_cast<std::size_t>(m_nPointCount);
    view.points = std::span<const FacePoint>(m_points, count);
    view.colors = std::span<const std::uint8_t[3]>(m_colors, count);
    // Only a photograph read for this very relief (not one set up otherwise).
    if (m_nPhotoCount == m_nPointCount)
        view.photo = std::span<const std::uint8_t[3]>(m_photo, count);
    view.sourcePath = m_strSourcePath;
    view.modelPath = m_strModelPath;
    view.angleH = m_nAngleH;
    view.angleV = m_nAngleV;
    view.gridOff = m_bGridOff != 0;
    view.averaging = m_bAverage != 0;
    view.pickedClicks = m_nClickPhase == tool::kOtherEnd   ? 1
                        : m_nClickPhase == tool::kShortEnd ? 2
                                                           : 0;
    return view;
}

ReliefSnapshot CZelkDlg::Capture() const {
    ReliefSnapshot snapshot;
    snapshot.width = m_nImageWidth;
    snapshot.height = m_nImageHeight;
    const auto count = static_cast<std::size_t>(m_nPointCount);
    snapshot.depths.resize(count);
    for (std::size_t i = 0; i < count; ++i) snapshot.depths[i] = m_points[i].x;
    const auto* colors = &m_colors[0][0];
    snapshot.colors.assign(colors, colors + kChannels * count);
    const auto* photo = &m_photo[0][0];
    if (m_nPhotoCount == m_nPointCount) snapshot.photo.assign(photo, photo + kChannels * count);
    snapshot.imageName = m_strImageName;
    snapshot.sourcePath = m_strSourcePath;
    std::memcpy(snapshot.header.data(), m_bmpHeader, snapshot.header.size());
    snapshot.title = m_strTitle;
    snapshot.gridOff = m_bGridOff != 0;
    snapshot.gridButtons = {m_gridButtonEnabled[0], m_gridButtonEnabled[1]};
    return snapshot;
}

bool CZelkDlg::Restore(const ReliefSnapshot& snapshot, ReliefChange change) {
    const auto count = static_cast<std::size_t>(m_nPointCount);
    if (snapshot.width != m_nImageWidth || snapshot.height != m_nImageHeight ||
        snapshot.depths.size() != count || snapshot.colors.size() != kChannels * count ||
        (!snapshot.photo.empty() && snapshot.photo.size() != kChannels * count))
        return false;
    NotifyReliefChanging(change);
    for (std::size_t i = 0; i < count; ++i) m_points[i].x = snapshot.depths[i];
    if (count > 0) std::memcpy(&m_colors[0][0], snapshot.colors.data(), snapshot.colors.size());
    if (!snapshot.photo.empty())
        std::memcpy(&m_photo[0][0], snapshot.photo.data(), snapshot.photo.size());
    m_nPhotoCount = snapshot.photo.empty() ? 0 : m_nPointCount;
    m_strImageName = snapshot.imageName;
    m_strSourcePath = snapshot.sourcePath;
    std::memcpy(m_bmpHeader, snapshot.header.data(), snapshot.header.size());
    SetWindowText(snapshot.title);
    m_bGridOff = snapshot.gridOff ? 1 : 0;
    EnableButton(ids::kRemoveGrid, snapshot.gridButtons[0]);
    EnableButton(ids::kAttachGrid, snapshot.gridButtons[1]);
    // Every view cleared and drawn again at the current angles, as a swap draws
    // them, but from memory: the bitmap on disk may have moved or changed since.
    ClearPictureViews();
    DrawFrontView();
    DrawPhotoFromMemory(*this);
    DrawSideSections();
    DrawTopSections();
    NotifyReliefChanged(change);
    return true;
}

bool CZelkDlg::ApplyDepths(std::span<const float> depths, ReliefChange change) {
    if (m_bImageLoaded == 0 || depths.size() != static_cast<std::size_t>(m_nPointCount))
        return false;
    NotifyReliefChanging(change);
    for (std::size_t i = 0; i < depths.size(); ++i) m_points[i].x = depths[i];
    DrawFrontView();
    DrawSideSections();
    DrawTopSections();
    NotifyReliefChanged(change);
    return true;
}

void CZelkDlg::AbandonPick() {
    if (m_nClickPhase == tool::kFirstEnd) return;
    m_nClickPhase = tool::kFirstEnd;
    m_nClickCount = 0;
    m_strPrompt = tool::kFirstEndPrompt;
    UpdateData(false);
}

bool CZelkDlg::TakeBackClick() {
    if (m_nClickPhase != tool::kOtherEnd && m_nClickPhase != tool::kShortEnd) return false;
    const int mark = m_nClickPhase == tool::kShortEnd ? 1 : 0;
    CoveredPixel& covered = m_coveredByMark[mark];
    // The mark is put back only on the picture it was made on: a view drawn
    // again since has lost it already.
    if (covered.valid && covered.after == m_frontView.Generation()) {
        m_frontView.SetPixel(covered.x, covered.y, covered.color);
        CoveredPixel& first = m_coveredByMark[0];
        if (mark == 1 && first.valid && first.after == covered.before)
            first.after = m_frontView.Generation();
    }
    covered.valid = false;
    m_nClickPhase = mark == 1 ? tool::kOtherEnd : tool::kFirstEnd;
    m_strPrompt = mark == 1 ? tool::kOtherEndPrompt : tool::kFirstEndPrompt;
    // Raising counts its clicks to move a second click off the first one's height.
    if (m_nToolMode == tool::kRaise) m_nClickCount = mark;
    UpdateData(false);
    return true;
}
