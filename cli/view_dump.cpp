/*
 * Writes one of four named views as a binary picture file. The name is looked up first, then the
 * pixels are gathered in memory, and only then is the file opened. An unknown name and a file
 * error both come back as false with the reason set; on success the reason is left untouched.
 */
#include "cli/view_dump.h"

#include <string>

#include "platform/file.h"
#include "ui/zelk_dlg.h"

// Names are matched exactly, case included. The pointer leads into the window and is good only as
// long as the window lives.
const ViewSurface* ViewByName(const CZelkDlg& window, const std::string& name) {
    if (name == "front") return &window.m_frontView;
    if (name == "photo") return &window.m_photoView;
    if (name == "side") return &window.m_sideSectionView;
    if (name == "top") return &window.m_topSectionView;
    return nullptr;
}

bool WriteViewDump(const CZelkDlg& window, const std::string& view, const std::string& path,
                   std::string& reason) {
    const ViewSurface* surface = ViewByName(window, view);
    if (surface == nullptr) {
        reason = "no such view";
        return false;
    }
    const int width = surface->Width();
    const int height = surface->Height();
    std::string bytes = "P6\n" + std::to_string(width) + ' ' + std::to_string(height) + "\n255\n";
    // The cast comes first so that the product is not computed in int. A 131 x 151 view needs
    // 59343 bytes after the header.
    bytes.reserve(bytes.size() + static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const ColorRef c = surface->GetPixel(x, y);
            bytes.push_back(static_cast<char>(RedOf(c)));
            bytes.push_back(static_cast<char>(GreenOf(c)));
            bytes.push_back(static_cast<char>(BlueOf(c)));
        }
    }
    // Saved as every other file is: whole or not at all, links and modes kept.
    try {
        File file(path, File::Mode::Replace);
        file.Write(bytes.data(), bytes.size());
        // Closed inside the try, so that a failure while closing is reported like one while
        // writing.
        file.Close();
    } catch (const FileError& error) {
        reason = error.Reason();
        return false;
    }
    return true;
}
