// The relief model file and its companion bitmap.
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "io/bitmap_acceptance.h"
#include "io/bitmap_header.h"
#include "io/file_copy.h"
#include "io/file_dialogs.h"
#include "io/pixel_pass.h"
#include "io/window_title.h"
#include "platform/path.h"
#include "ui/control_ids.h"
#include "ui/zelk_dlg.h"

namespace {

// Model files hold FacePoint records little-endian, exactly as they lie in memory here.
static_assert(std::endian::native == std::endian::little, "records are written as they lie");

constexpr char kCompanionExtension[] = "bmp";
constexpr std::size_t kExtensionBytes = 3;
constexpr char kOwnCompanionText[] = "立体画像はbmp以外の拡張子で保存してください";
constexpr char kOwnCompanionCaption[] = "注意";
constexpr char kBrokenModelText[] = "立体画像ファイルが壊れています";
constexpr char kBrokenModelCaption[] = "立体画像のフォーマットが違います";
// Far beyond any relief the program makes, and small enough that averaging
// nine of them can never overflow to infinity.
constexpr float kLargestModelValue = 1.0e30f;
constexpr std::size_t kRecordsPerCheck = 256;

// The model's path with its last three bytes replaced, whatever they are.
std::string CompanionPathOf(const std::string& modelPath) {
    const std::size_t cut =
        modelPath.size() < kExtensionBytes ? 0 : modelPath.size() - kExtensionBytes;
    return modelPath.substr(0, cut) + kCompanionExtension;
}

// Such a model and its companion would be one file: saving the points would
// destroy the photograph.
bool IsOwnCompanion(const std::string& modelPath) {
    return modelPath.ends_with(kCompanionExtension);
}

void WritePoints(const std::string& path, const FacePoint* points, std::int32_t count) {
    File file(path, File::Mode::Replace);
    file.Write(points, sizeof(FacePoint) * static_cast<std::size_t>(count));
    file.Close();
}

// Whether the values the model will take are all numbers a program-made
// model can hold, down to a last record the file holds only in part. Reads
// from the file's current position.
bool RecordsAreSound(File& model, std::uint64_t records) {
    float chunk[kRecordsPerCheck * 3];
    std::uint64_t bytesLeft = records * sizeof(FacePoint);
    while (bytesLeft > 0) {
        const std::size_t wanted =
            static_cast<std::size_t>(bytesLeft < sizeof chunk ? bytesLeft : sizeof chunk);
        const std::size_t got = model.Read(chunk, wanted);
        for (std::size_t i = 0; i < got / sizeof(float); ++i)
            if (!(std::fabs(chunk[i]) <= kLargestModelValue)) return false;
        if (got < wanted) break;
        bytesLeft -= wanted;
    }
    return true;
}

}  // namespace

void CZelkDlg::OnSaveModelAs() {
    const std::optional<FileDialogResult> chosen = Host().FileDialog(ModelDialog(true));
    if (!chosen) return;
    if (IsOwnCompanion(chosen->path)) {
        Host().MessageBox(kOwnCompanionText, kOwnCompanionCaption);
        return;
    }
    m_strModelPath = chosen->path;
    WritePoints(m_strModelPath, m_points, m_nPointCount);
    // The colours keep coming from the source bitmap; the companion is its copy.
    const std::string companion = CompanionPathOf(m_strModelPath);
    if (m_strSourcePath != companion) CopyFileContents(m_strSourcePath, companion);
    EnableMenuItem(ids::kSaveModel, true);
    NotifyModelSaved();
}

void CZelkDlg::OnSaveModel() {
    if (IsOwnCompanion(m_strModelPath)) {
        Host().MessageBox(kOwnCompanionText, kOwnCompanionCaption);
        return;
    }
    WritePoints(m_strModelPath, m_points, m_nPointCount);
    NotifyModelSaved();
}

void CZelkDlg::OnOpenModel() {
    const std::optional<FileDialogResult> chosen = Host().FileDialog(ModelDialog(false));
    if (!chosen) return;
    // Everything that can refuse the model comes before the first change: the
    // companion must be a bitmap the model's arrays can hold, and both files
    // must open.
    const std::string companion = CompanionPathOf(chosen->path);
    const bitmap::BitmapHeader header = bitmap::ReadBitmapHeader(companion);
    if (!AcceptNewBitmap(Host(), header)) return;
    File model(chosen->path, File::Mode::Read);
    if (!RecordsAreSound(model, std::uint64_t{header.Width()} * header.Height())) {
        Host().MessageBox(kBrokenModelText, kBrokenModelCaption);
        return;
    }
    model.Seek(0);

    NotifyReliefChanging(ReliefChange::Replaced);
    m_strModelPath = chosen->path;
    m_strSourcePath = companion;
    std::memcpy(m_bmpHeader, header.bytes, sizeof m_bmpHeader);
    SetWindowText(TitleFor(path::FileNameOf(m_strSourcePath)));
    m_nImageWidth = static_cast<std::int32_t>(header.Width());
    m_nImageHeight = static_cast<std::int32_t>(header.Height());
    m_nRowPad = face_model::RowPadOf(header.Width());
    m_nShownWidth = m_nImageWidth;
    m_nShownHeight = m_nImageHeight;
    UpdateData(false);

    RunPixelPass(*this, PixelPass::Load);
    // The front view shows the flat picture until its next drawing; the
    // sections below already show the saved relief.
    ClearPictureViews();
    DrawFrontView();
    DrawPhotoView();
    // A shorter file leaves the rest flat; a longer one is read only this far.
    model.Read(m_points, sizeof(FacePoint) * static_cast<std::size_t>(m_nPointCount));
    model.Close();
    DrawSideSections();
    DrawTopSections();
    m_bImageLoaded = 1;
    EnableMenuItem(ids::kSaveModelAs, true);
    EnableMenuItem(ids::kSaveModel, true);
    EnableMenuItem(ids::kSaveImageAs, true);
    EnableMenuItem(ids::kSwapImage, true);
    NotifyReliefChanged(ReliefChange::Replaced);
}
