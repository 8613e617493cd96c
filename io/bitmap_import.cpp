// Opening and swapping 24-bit bitmaps, the grid re-reads and the photo view.
#include <cstring>
#include <optional>

#include "io/bitmap_acceptance.h"
#include "io/bitmap_header.h"
#include "io/file_dialogs.h"
#include "io/pixel_pass.h"
#include "io/window_title.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

namespace {

struct ChosenBitmap {
    FileDialogResult file;
    bitmap::BitmapHeader header;
};

// The file dialog and the header read shared by open and swap; nothing when
// the user cancels.
std::optional<ChosenBitmap> ChooseBitmap(WindowHost& host) {
    std::optional<FileDialogResult> file = host.FileDialog(BitmapDialog(false));
    if (!file) return std::nullopt;
    return ChosenBitmap{*file, bitmap::ReadBitmapHeader(file->path)};
}

// All four views afresh once new colours are read; the picture is loaded.
void ShowNewPicture(CZelkDlg& dlg) {
    dlg.ClearPictureViews();
    dlg.DrawFrontView();
    dlg.DrawPhotoView();
    dlg.DrawSideSections();
    dlg.DrawTopSections();
    dlg.m_bImageLoaded = 1;
}

}  // namespace

void CZelkDlg::OnOpenImage() {
    const std::optional<ChosenBitmap> chosen = ChooseBitmap(Host());
    if (!chosen || !AcceptNewBitmap(Host(), chosen->header)) return;
    const bitmap::BitmapHeader& header = chosen->header;

    NotifyReliefChanging(ReliefChange::Replaced);
    ResetState();
    std::memcpy(m_bmpHeader, header.bytes, sizeof m_bmpHeader);
    m_strImageName = chosen->file.name;
    m_strSourcePath = chosen->file.path;
    m_nImageWidth = static_cast<std::int32_t>(header.Width());
    m_nImageHeight = static_cast<std::int32_t>(header.Height());
    m_nRowPad = face_model::RowPadOf(header.Width());
    SetWindowText(TitleFor(m_strImageName));
    m_nShownWidth = m_nImageWidth;
    m_nShownHeight = m_nImageHeight;
    UpdateData(false);

    RunPixelPass(*this, PixelPass::Load);
    ShowNewPicture(*this);
    // Overwriting a model stays grayed until one is saved under a name or opened.
    EnableMenuItem(ids::kSaveModelAs, true);
    EnableMenuItem(ids::kSaveImageAs, true);
    EnableMenuItem(ids::kSwapImage, true);
    NotifyReliefChanged(ReliefChange::Replaced);
}

void CZelkDlg::OnSwapImage() {
    const std::optional<ChosenBitmap> chosen = ChooseBitmap(Host());
    if (!chosen || !AcceptSameSizeBitmap(Host(), chosen->header, m_nImageWidth, m_nImageHeight))
        return;

    NotifyReliefChanging(ReliefChange::Swapped);
    std::memcpy(m_bmpHeader, chosen->header.bytes, sizeof m_bmpHeader);
    m_strImageName = chosen->file.name;
    m_strSourcePath = chosen->file.path;
    SetWindowText(TitleFor(m_strImageName));
    m_nShownWidth = m_nImageWidth;
    m_nShownHeight = m_nImageHeight;
    UpdateData(false);

    // New colours under the relief shaped so far; always with grid lines.
    RunPixelPass(*this, PixelPass::Swap);
    ShowNewPicture(*this);
    NotifyReliefChanged(ReliefChange::Swapped);
}

void CZelkDlg::DrawPhotoView() { RunPixelPass(*this, PixelPass::Draw); }

void CZelkDlg::OnRemoveGrid() {
    WaitCursor wait(Host());
    EnableButton(ids::kAttachGrid, true);
    EnableButton(ids::kRemoveGrid, false);
    RunPixelPass(*this, PixelPass::RemoveGrid);
    DrawFrontView();
    m_bGridOff = 1;
}

void CZelkDlg::OnAttachGrid() {
    WaitCursor wait(Host());
    EnableButton(ids::kAttachGrid, false);
    EnableButton(ids::kRemoveGrid, true);
    RunPixelPass(*this, PixelPass::AttachGrid);
    DrawFrontView();
    m_bGridOff = 0;
}
