/*
 * Streams the source bitmap row by row and, depending on the pass, fills the window's points,
 * photo pixels and colours or paints the photo view. The file is opened again on each run, so the
 * source path, image size and row pad must be set beforehand. The width must be within the model's
 * limit, since the row buffer holds just the widest such row.
 */
#include "io/pixel_pass.h"

#include <cstring>

#include "io/bitmap_header.h"
#include "ui/zelk_dlg.h"

namespace {

// Lies below the first grid column, so the range test in the pass matches nothing.
constexpr int kNoGridColumns = 0;
constexpr int kLoadLastGridColumn = 100;
constexpr int kAttachLastGridColumn = 120;

int LastGridColumn(PixelPass pass) {
    switch (pass) {
        case PixelPass::Load:
        case PixelPass::Swap: return kLoadLastGridColumn;
        case PixelPass::AttachGrid: return kAttachLastGridColumn;
        default: return kNoGridColumns;
    }
}

}  // namespace

void RunPixelPass(CZelkDlg& dlg, PixelPass pass) {
    const int width = dlg.m_nImageWidth;
    const int height = dlg.m_nImageHeight;
    const std::size_t rowBytes = bitmap::kBytesPerPixel * width + dlg.m_nRowPad;
    const bool counts = pass == PixelPass::Load || pass == PixelPass::Swap;
    const bool gridRows = counts || pass == PixelPass::AttachGrid;
    const int lastGridColumn = LastGridColumn(pass);

    File file(dlg.m_strSourcePath, File::Mode::Read);
    // The pixel data starts where this file's own header says, which need not
    // be right behind the 54 bytes of a plain header.
    std::uint8_t header[bitmap::kPlainHeaderSize] = {};
    file.Read(header, sizeof header);
    file.Seek(bitmap::Read32(header, bitmap::kPixelOffsetAt));

    if (counts) dlg.m_nPointCount = 0;
    if (counts) dlg.m_nPhotoCount = 0;
    std::uint8_t row[bitmap::kMaxRowBytes];
    for (int k = 0; k < height; ++k) {
        // Pixels past the end of a file that shrank since it was tested read as black.
        const std::size_t got = file.Read(row, rowBytes);
        if (got < rowBytes) std::memset(row + got, 0, rowBytes - got);
        // Rows are stored bottom first: with height 150, file row 0 is picture row 149, while the
        // index i below keeps the file's order.
        const int r = height - 1 - k;
        const bool gridRow = gridRows && k > 0 && k % face_model::kGridSpacing == 0;
        for (int c = 0; c < width; ++c) {
            const std::uint8_t* bgr = row + bitmap::kBytesPerPixel * c;
            if (pass == PixelPass::Draw) {
                dlg.m_photoView.SetPixel(c, r, MakeColorRef(bgr[2], bgr[1], bgr[0]));
                continue;
            }
            const int i = k * width + c;
            if (pass == PixelPass::Load)
                dlg.m_points[i] = FacePoint{0.0f, static_cast<float>(c), static_cast<float>(r)};
            if (counts) ++dlg.m_nPointCount;
            const bool gridColumn = c >= face_model::kGridSpacing && c <= lastGridColumn &&
                                    c % face_model::kGridSpacing == 0;
            // The photo copy takes the file's colours even where a grid line blackens the model's,
            // turning blue, green, red into red, green, blue.
            if (counts) {
                std::uint8_t* own = dlg.m_photo[i];
                own[0] = bgr[2];
                own[1] = bgr[1];
                own[2] = bgr[0];
            }
            std::uint8_t* rgb = dlg.m_colors[i];
            if (gridRow || gridColumn) {
                rgb[0] = rgb[1] = rgb[2] = 0;
            } else {
                rgb[0] = bgr[2];
                rgb[1] = bgr[1];
                rgb[2] = bgr[0];
            }
        }
    }
    // Set only after the last row, so a read error midway leaves the photo count at 0 rather than
    // partial.
    if (counts) dlg.m_nPhotoCount = dlg.m_nPointCount;
    file.Close();
}
