/*
 * Tries the right side, the left side and the screen's right edge in turn, then clamps the corner.
 */
#include "platform/qt/window_placement.h"

#include <algorithm>

QPoint PlaceBeside(const QRect& mainFrame, const QSize& frame, const QRect& screen, int gap) {
    const int right = mainFrame.right() + 1 + gap;
    const int left = mainFrame.left() - gap - frame.width();
    int x = right;
    if (right + frame.width() > screen.right() + 1) {
        x = left >= screen.left() ? left : screen.right() + 1 - frame.width();
    }
    // Clamped last, so a frame wider than the screen overflows on the right.
    x = std::max(x, screen.left());
    const int lowestTop = screen.bottom() + 1 - frame.height();
    const int y = std::max(std::min(mainFrame.top(), lowestTop), screen.top());
    return {x, y};
}
