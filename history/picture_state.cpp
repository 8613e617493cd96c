#include "history/picture_state.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ui/zelk_dlg.h"

static_assert(sizeof PictureState::header == sizeof CZelkDlg::m_bmpHeader);

namespace {

// The colours as one run of bytes, from the whole array (so that no compiler
// takes the first point's three bytes for all there is).
std::uint8_t* ColorBytes(CZelkDlg& window) {
    return reinterpret_cast<std::uint8_t*>(&window.m_colors);
}
const std::uint8_t* ColorBytes(const CZelkDlg& window) {
    return reinterpret_cast<const std::uint8_t*>(&window.m_colors);
}

}  // namespace

PictureState PictureState::Of(const CZelkDlg& window) {
    PictureState state;
    const std::uint8_t* first = ColorBytes(window);
    state.colors.assign(first, first + 3 * static_cast<std::size_t>(window.m_nPointCount));
    state.sourcePath = window.m_strSourcePath;
    state.imageName = window.m_strImageName;
    std::memcpy(state.header.data(), window.m_bmpHeader, state.header.size());
    state.title = window.Title();
    return state;
}

void PictureState::ExchangeWith(CZelkDlg& window) {
    std::swap_ranges(colors.begin(), colors.end(), ColorBytes(window));
    std::swap(sourcePath, window.m_strSourcePath);
    std::swap(imageName, window.m_strImageName);
    std::swap_ranges(header.begin(), header.end(), window.m_bmpHeader);
    std::string shown = window.Title();
    window.SetWindowText(title);
    title = std::move(shown);
}

std::size_t PictureState::Bytes() const {
    // By length, not capacity: texts trade buffers with the window's.
    const auto heapText = [](const std::string& text) {
        return text.size() > std::string().capacity() ? text.size() + 1 : 0;
    };
    return sizeof *this + colors.capacity() + heapText(sourcePath) + heapText(imageName) +
           heapText(title);
}
