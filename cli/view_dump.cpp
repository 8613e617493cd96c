#include "cli/view_dump.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "ui/zelk_dlg.h"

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
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    const int width = surface->Width();
    const int height = surface->Height();
    file << "P6\n" << width << ' ' << height << "\n255\n";
    std::string row(static_cast<std::size_t>(width) * 3, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const ColorRef c = surface->GetPixel(x, y);
            row[static_cast<std::size_t>(x) * 3] = static_cast<char>(RedOf(c));
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<char>(GreenOf(c));
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<char>(BlueOf(c));
        }
        file.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    file.close();
    if (!file) {
        reason = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}
