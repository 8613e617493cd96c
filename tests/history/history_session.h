#pragma once

// A window with a relief history, and the clicks and commands that make steps.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "history/relief_history.h"
#include "io/io_session.h"
#include "ui/control_ids.h"

// Three clicks on the front view, in client pixels.
struct Ellipse {
    int x1, y1, x2, y2, x3, y3;
};

// Over the middle of a 40 x 40 picture (front view origin 136, 8); accepted in
// both modes.
inline constexpr Ellipse kMiddle = {144, 28, 168, 29, 156, 20};
// Overlapping kMiddle's lower edge, so an average there changes raised points.
inline constexpr Ellipse kLower = {140, 36, 170, 38, 154, 30};

struct HistorySession : IoSession {
    explicit HistorySession(std::size_t capBytes = ReliefHistory::kDefaultCapBytes)
        : history(*w.dlg, capBytes) {}

    void Click(int x, int y) {
        w.host.SetCursor({x, y});
        w->SendLButtonDown();
    }
    // Picks the mode (ids::kRaiseMode or ids::kAverageMode) and clicks the ellipse.
    void Sweep(int mode, const Ellipse& e) {
        w->SendCommand(mode);
        Click(e.x1, e.y1);
        Click(e.x2, e.y2);
        Click(e.x3, e.y3);
    }

    ReliefHistory history;
};

// Every view cleared and drawn again at the current angles, the way an image
// swap draws them.
inline void RedrawLikeASwap(CZelkDlg& d) {
    d.ClearPictureViews();
    d.DrawFrontView();
    d.DrawPhotoView();
    d.DrawSideSections();
    d.DrawTopSections();
}

// What a step and its undo must give back bit for bit: the model, the source
// bitmap's path, name and header, and the title.
struct ModelState {
    explicit ModelState(const CZelkDlg& d)
        : points(d.m_points, d.m_points + d.m_nPointCount),
          colors(&d.m_colors[0][0], &d.m_colors[0][0] + 3 * d.m_nPointCount),
          header(d.m_bmpHeader, d.m_bmpHeader + sizeof d.m_bmpHeader),
          source(d.m_strSourcePath),
          name(d.m_strImageName),
          title(d.Title()),
          gridOff(d.m_bGridOff),
          gridButtons{d.IsButtonEnabled(ids::kRemoveGrid), d.IsButtonEnabled(ids::kAttachGrid)} {
        const ReliefView relief = d.Relief();
        photo.assign(&relief.photo.data()[0][0],
                     &relief.photo.data()[0][0] + 3 * relief.photo.size());
    }
    bool operator==(const ModelState& other) const {
        return points.size() == other.points.size() &&
               std::memcmp(points.data(), other.points.data(), points.size() * sizeof(FacePoint)) ==
                   0 &&
               colors == other.colors && header == other.header && source == other.source &&
               name == other.name && title == other.title && gridOff == other.gridOff &&
               gridButtons == other.gridButtons && photo == other.photo;
    }

    std::vector<FacePoint> points;
    std::vector<std::uint8_t> colors;
    std::vector<std::uint8_t> header;
    std::string source, name, title;
    int gridOff;
    std::array<bool, 2> gridButtons;
    std::vector<std::uint8_t> photo;
};

inline void PrintTo(const ModelState& s, std::ostream* os) {
    *os << s.title << " | " << s.source << " | " << s.points.size() << " points";
}
