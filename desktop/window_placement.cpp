#include "desktop/window_placement.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// A window is grabbable when this much of it (or all of it, when smaller)
// lies on one screen.
constexpr int kGrabbableWidth = 100;
constexpr int kGrabbableHeight = 40;

// Top of a row of windows this high, centred on the screen, never above it.
int CentredTop(const QRect& screen, int height) {
    return screen.top() + std::max(0, (screen.height() - height) / 2);
}

int CentredLeft(const QRect& screen, int width) {
    return screen.left() + std::max(0, (screen.width() - width) / 2);
}

// The 3D window's height where the screen limits it, never below the smallest.
int FittedHeight(const QRect& screen, const QSize& wished, const QSize& smallest) {
    return std::max(std::min(wished.height(), screen.height()), smallest.height());
}

// Both in a row, the main window on the left, tops level, the row centred.
WindowPair Beside(const QRect& screen, const QSize& main, const QSize& relief, int gap) {
    const int left = CentredLeft(screen, main.width() + gap + relief.width());
    const int top = CentredTop(screen, std::max(main.height(), relief.height()));
    return {QRect(QPoint(left, top), main), QRect(QPoint(left + main.width() + gap, top), relief)};
}

// The main window above, the 3D window below it, each centred across.
WindowPair Below(const QRect& screen, const QSize& main, const QSize& relief, int gap) {
    const int top = CentredTop(screen, main.height() + gap + relief.height());
    return {QRect(QPoint(CentredLeft(screen, main.width()), top), main),
            QRect(QPoint(CentredLeft(screen, relief.width()), top + main.height() + gap), relief)};
}

int Area(const QSize& size) { return size.width() * size.height(); }

long long Covered(const QRect& frame, const QRect& other) {
    const QRect both = frame.intersected(other);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// Pixels between two rectangles (0 where they touch or overlap).
int Distance(const QRect& a, const QRect& b) {
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return dx + dy;
}

// A frame with its top left at (left, top), moved wholly onto the screen.
QRect OnScreen(const QRect& screen, const QSize& size, int left, int top) {
    return QRect(std::clamp(left, screen.left(), screen.right() + 1 - size.width()),
                 std::clamp(top, screen.top(), screen.bottom() + 1 - size.height()), size.width(),
                 size.height());
}

}  // namespace

WindowPair PlacePair(const QRect& screen, const QSize& mainFrame, const QSize& reliefFrame,
                     const QSize& smallestRelief, int gap) {
    const int height = FittedHeight(screen, reliefFrame, smallestRelief);
    if (mainFrame.width() + gap + reliefFrame.width() <= screen.width())
        return Beside(screen, mainFrame, QSize(reliefFrame.width(), height), gap);

    // Narrower beside it, or lower below it: the larger 3D window wins.
    const QSize narrower(screen.width() - mainFrame.width() - gap, height);
    const QSize lower(std::min(reliefFrame.width(), screen.width()),
                      std::min(reliefFrame.height(), screen.height() - mainFrame.height() - gap));
    const bool narrowerFits = narrower.width() >= smallestRelief.width();
    const bool lowerFits =
        lower.height() >= smallestRelief.height() && lower.width() >= smallestRelief.width();
    if (narrowerFits && (!lowerFits || Area(narrower) >= Area(lower)))
        return Beside(screen, mainFrame, narrower, gap);
    if (lowerFits) return Below(screen, mainFrame, lower, gap);

    // Opposite corners: the least of the main window covered.
    const QRect relief(
        QPoint(std::max(screen.left(), screen.right() + 1 - smallestRelief.width()),
               std::max(screen.top(), screen.bottom() + 1 - smallestRelief.height())),
        smallestRelief);
    return {QRect(screen.topLeft(), mainFrame), relief};
}

bool IsOnSomeScreen(const QRect& frame, const QList<QRect>& screens) {
    const int width = std::min(frame.width(), kGrabbableWidth);
    const int height = std::min(frame.height(), kGrabbableHeight);
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        const QRect shown = screen.intersected(frame);
        return shown.width() >= width && shown.height() >= height && !frame.isEmpty();
    });
}

QRect FitOnScreen(const QRect& screen, const QSize& frame, const QPoint& centre) {
    const QSize size = frame.boundedTo(screen.size());
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(centre);
    placed.moveLeft(std::clamp(placed.left(), screen.left(), screen.right() + 1 - size.width()));
    placed.moveTop(std::clamp(placed.top(), screen.top(), screen.bottom() + 1 - size.height()));
    return placed;
}

QRect PlaceDialog(const QRect& screen, const DialogSurroundings& around, const QSize& frame,
                  int gap) {
    const QSize size = frame.boundedTo(screen.size());
    const QRect& relief = around.relief;
    const QRect& main = around.main;
    const int lefts[] = {relief.right() + 1 + gap,
                         relief.left() - gap - size.width(),
                         main.right() + 1 + gap,
                         main.left() - gap - size.width(),
                         relief.left(),
                         main.left(),
                         screen.left(),
                         screen.right() + 1 - size.width()};
    const int tops[] = {relief.top(),
                        main.top(),
                        relief.bottom() + 1 + gap,
                        relief.top() - gap - size.height(),
                        main.bottom() + 1 + gap,
                        main.top() - gap - size.height(),
                        screen.top(),
                        screen.bottom() + 1 - size.height()};
    // Lexicographic cost: the 3D window, the pictures, the main window, the
    // distance from the 3D window, the step from its top, the left.
    using Cost = std::array<long long, 6>;
    QRect best;
    Cost bestCost{};
    bool found = false;
    for (const int left : lefts) {
        for (const int top : tops) {
            const QRect place = OnScreen(screen, size, left, top);
            const Cost cost{
                Covered(place, relief),  Covered(place, around.mainPictures),  Covered(place, main),
                Distance(place, relief), std::abs(place.top() - relief.top()), place.left()};
            if (!found || cost < bestCost) {
                best = place;
                bestCost = cost;
                found = true;
            }
        }
    }
    return best;
}

bool MayReuseDialogPlace(const QRect& frame, const QRect& relief, const QList<QRect>& screens) {
    return IsOnSomeScreen(frame, screens) && !frame.intersects(relief);
}

QRect PlaceBeside(const QRect& screen, const QRect& asker, const QSize& frame, int gap) {
    const QSize size = frame.boundedTo(screen.size());
    const int rightRoom = screen.right() - asker.right() - gap;
    const int leftRoom = asker.left() - screen.left() - gap;
    const int belowRoom = screen.bottom() - asker.bottom() - gap;
    const int aboveRoom = asker.top() - screen.top() - gap;
    if (rightRoom >= size.width())
        return OnScreen(screen, size, asker.right() + 1 + gap, asker.top());
    if (leftRoom >= size.width())
        return OnScreen(screen, size, asker.left() - gap - size.width(), asker.top());
    if (belowRoom >= size.height())
        return OnScreen(screen, size, asker.left(), asker.bottom() + 1 + gap);
    if (aboveRoom >= size.height())
        return OnScreen(screen, size, asker.left(), asker.top() - gap - size.height());
    // Nowhere whole: against the screen's edge on the roomier side.
    if (rightRoom >= leftRoom) return OnScreen(screen, size, screen.right() + 1, asker.top());
    return OnScreen(screen, size, screen.left(), asker.top());
}
