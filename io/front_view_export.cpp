// Saving the front view as a 24-bit bitmap.
#include <cstring>
#include <optional>

#include "io/bitmap_header.h"
#include "io/file_copy.h"
#include "io/file_dialogs.h"
#include "io/scratch_image.h"
#include "ui/zelk_dlg.h"

void CZelkDlg::OnSaveImageAs() {
    const std::string scratch = ScratchImagePath(m_szTempImagePath);
    const int width = m_nImageWidth;
    const int height = m_nImageHeight;
    const std::size_t rowBytes = bitmap::kBytesPerPixel * width + m_nRowPad;

    File file(scratch, File::Mode::Replace);
    std::uint8_t header[bitmap::kPlainHeaderSize];
    std::memcpy(header, m_bmpHeader, sizeof header);
    // The pixels follow the 54 bytes right away, so a longer header of the
    // loaded file has to say so; a plain one goes out exactly as loaded.
    if (!bitmap::IsPlainHeader(header))
        bitmap::MakePlainHeader(header, static_cast<std::uint32_t>(width),
                                static_cast<std::uint32_t>(height));
    file.Write(header, sizeof header);
    std::uint8_t row[bitmap::kMaxRowBytes] = {};  // the pad bytes stay 0
    for (int r = height - 1; r >= 0; --r) {
        for (int c = 0; c < width; ++c) {
            const ColorRef color = m_frontView.GetPixel(c, r);
            std::uint8_t* bgr = row + bitmap::kBytesPerPixel * c;
            bgr[0] = static_cast<std::uint8_t>(BlueOf(color));
            bgr[1] = static_cast<std::uint8_t>(GreenOf(color));
            bgr[2] = static_cast<std::uint8_t>(RedOf(color));
        }
        file.Write(row, rowBytes);
    }
    file.Close();

    const std::optional<FileDialogResult> chosen = Host().FileDialog(BitmapDialog(true));
    if (!chosen) return;
    CopyFileContents(scratch, chosen->path);
}
