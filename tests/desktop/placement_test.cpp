// Where the windows go: the main window and the 3D window at first start on
// screens from netbooks to full HD, remembered places on monitors that are
// gone, and windows made to fit a small screen. Sizes are frames with a
// window manager's borders (8 wide, 32 high) included.
#include <QTest>

#include "desktop/window_placement.h"

namespace {

const QSize kMain(678 + 8, 472 + 32);
const QSize kRelief(520 + 8, 600 + 32);
const QSize kSmallest(320 + 8, 320 + 32);
constexpr int kGap = 8;

}  // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void pairOnEveryScreen() {
        const struct {
            const char* name;
            QRect screen;  // available area
            QRect main;
            QRect relief;
        } cases[] = {
            // Side by side, the pair (686 + 8 + 528 = 1222 wide) centred, tops level.
            {"1280x800", {0, 0, 1280, 800}, {29, 84, 686, 504}, {723, 84, 528, 632}},
            {"1366x768", {0, 0, 1366, 768}, {72, 68, 686, 504}, {766, 68, 528, 632}},
            {"1366x768, top panel", {0, 28, 1366, 740}, {72, 82, 686, 504}, {766, 82, 528, 632}},
            {"1600x900", {0, 0, 1600, 900}, {189, 134, 686, 504}, {883, 134, 528, 632}},
            {"1920x1080, task bar",
             {0, 0, 1920, 1040},
             {349, 204, 686, 504},
             {1043, 204, 528, 632}},
            {"1280x800, dock on the left",
             {48, 0, 1232, 800},
             {53, 84, 686, 504},
             {747, 84, 528, 632}},
            {"second monitor", {1920, 0, 1280, 1024}, {1949, 196, 686, 504}, {2643, 196, 528, 632}},
            // Too narrow for both: the 3D window narrower (1024 - 694 = 330), the main window left.
            {"1024x768", {0, 0, 1024, 768}, {0, 68, 686, 504}, {694, 68, 330, 632}},
            // And lower where the screen is low.
            {"1024x600", {0, 0, 1024, 600}, {0, 0, 686, 504}, {694, 0, 330, 600}},
            // A portrait screen: below is roomier than beside (528 x 632 against 386 x 632).
            {"1080x1920", {0, 0, 1080, 1920}, {197, 388, 686, 504}, {276, 900, 528, 632}},
            // Neither fits: opposite corners, the 3D window at its smallest.
            {"800x600", {0, 0, 800, 600}, {0, 0, 686, 504}, {472, 248, 328, 352}},
        };
        for (const auto& c : cases) {
            const WindowPair pair = PlacePair(c.screen, kMain, kRelief, kSmallest, kGap);
            QVERIFY2(pair.main == c.main, c.name);
            QVERIFY2(pair.relief == c.relief, c.name);
            QVERIFY2(c.screen.contains(pair.main) && c.screen.contains(pair.relief), c.name);
        }
    }

    void pairIsApartWhereverItFits() {
        for (const QSize screen : {QSize(1280, 800), QSize(1366, 768), QSize(1600, 900),
                                   QSize(1920, 1080), QSize(1024, 768)}) {
            const WindowPair pair =
                PlacePair(QRect(QPoint(0, 0), screen), kMain, kRelief, kSmallest, kGap);
            QVERIFY(!pair.main.intersects(pair.relief));
            QVERIFY(pair.relief.width() >= kSmallest.width());
            QVERIFY(pair.relief.height() >= kSmallest.height());
        }
    }

    void rememberedPlaceMustStillBeOnAScreen() {
        const QList<QRect> one{{0, 0, 1920, 1040}};
        const QList<QRect> two{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
        const struct {
            const char* name;
            QRect frame;
            QList<QRect> screens;
            bool used;
        } cases[] = {
            {"on the screen", {100, 100, 528, 632}, one, true},
            {"partly off, the title bar still there", {1700, 900, 528, 632}, one, true},
            {"on a monitor that is gone", {2000, 100, 528, 632}, one, false},
            {"a sliver left on the screen", {1900, 100, 528, 632}, one, false},
            {"above the screen", {100, -620, 528, 632}, one, false},
            {"on the second monitor", {2000, 100, 528, 632}, two, true},
            {"nothing remembered", QRect(), one, false},
        };
        for (const auto& c : cases) QVERIFY2(IsOnSomeScreen(c.frame, c.screens) == c.used, c.name);
    }

    void faceDialogLeavesTheThreeDWindowInSight() {
        // The face dialog of a 130 x 150 face, framed; the pair as PlacePair
        // puts it. The main window's pictures lie 140..671 x 56..429 inside
        // its frame (client at 4, 48 below title and menu bars).
        const QSize dialog(544 + 8, 720 + 32);
        const auto pictures = [](const QRect& main) {
            return QRect(main.left() + 140, main.top() + 56, 531, 373);
        };
        const struct {
            const char* name;
            QRect screen;
            QRect main;
            QRect relief;
            QRect expected;
        } cases[] = {
            // No room beside the 3D window: over the main window, as far from
            // its pictures (169.., 212.., 489..) as the screen allows, the
            // top as near the 3D window's as the screen's bottom lets it.
            {"1280x800",
             {0, 0, 1280, 800},
             {29, 84, 686, 504},
             {723, 84, 528, 632},
             {0, 48, 552, 752}},
            {"1366x768",
             {0, 0, 1366, 768},
             {72, 68, 686, 504},
             {766, 68, 528, 632},
             {0, 16, 552, 752}},
            // The left 63 columns of the pictures cannot be helped; at the
            // screen's bottom it covers 325 of their 373 rows, not all.
            {"1920x1080",
             {0, 0, 1920, 1080},
             {349, 224, 686, 504},
             {1043, 224, 528, 632},
             {0, 328, 552, 752}},
            // Room beside the 3D window: there, level with its top.
            {"2560x1440",
             {0, 0, 2560, 1440},
             {669, 404, 686, 504},
             {1363, 404, 528, 632},
             {1899, 404, 552, 752}},
        };
        for (const auto& c : cases) {
            const QRect placed =
                PlaceDialog(c.screen, {c.relief, c.main, pictures(c.main)}, dialog, kGap);
            QVERIFY2(placed == c.expected, c.name);
            QVERIFY2(!placed.intersects(c.relief) && c.screen.contains(placed), c.name);
        }
        // A smaller face's dialog covers none of the pictures at 1920 x 1080:
        // left of the main window, over its controls only, and of them the
        // fewest at the screen's bottom (rows 460..727 of the main window).
        const QRect main(349, 224, 686, 504);
        const QRect small =
            PlaceDialog({0, 0, 1920, 1080}, {{1043, 224, 528, 632}, main, pictures(main)},
                        QSize(436, 620), kGap);
        QVERIFY(!small.intersects(pictures(main)));
        QCOMPARE(small, QRect(0, 460, 436, 620));
    }

    void rememberedDialogPlaceMustBeClearOfTheThreeDWindow() {
        const QRect relief(723, 84, 528, 632);
        const QList<QRect> screens{{0, 0, 1280, 800}};
        const struct {
            const char* name;
            QRect frame;
            bool used;
        } cases[] = {
            {"over the main window", {0, 48, 552, 752}, true},
            {"one pixel over the 3D window", {171, 48, 553, 752}, false},
            {"on the 3D window", {700, 100, 552, 600}, false},
            {"on a monitor that is gone", {1400, 100, 552, 600}, false},
        };
        for (const auto& c : cases)
            QVERIFY2(MayReuseDialogPlace(c.frame, relief, screens) == c.used, c.name);
    }

    void helpOpensBesideTheWindowThatAsked() {
        const QSize help(560 + 8, 600 + 32);
        const struct {
            const char* name;
            QRect screen;
            QRect asker;
            QRect expected;
        } cases[] = {
            {"main window, 1366x768: on its right",
             {0, 0, 1366, 768},
             {72, 68, 686, 504},
             {766, 68, 568, 632}},
            {"3D window, 1366x768: on its left",
             {0, 0, 1366, 768},
             {766, 68, 528, 632},
             {190, 68, 568, 632}},
            {"3D window, 1280x800: on its left",
             {0, 0, 1280, 800},
             {723, 84, 528, 632},
             {147, 84, 568, 632}},
            // 557 on the right, 21 on the left: against the right edge.
            {"main window, 1280x800: no side whole",
             {0, 0, 1280, 800},
             {29, 84, 686, 504},
             {712, 84, 568, 632}},
            {"below a window at the top", {0, 0, 800, 1280}, {0, 0, 700, 400}, {0, 408, 568, 632}},
            {"lower than the screen", {0, 28, 1024, 572}, {0, 28, 300, 300}, {308, 28, 568, 572}},
        };
        for (const auto& c : cases) {
            const QRect placed = PlaceBeside(c.screen, c.asker, help, kGap);
            QVERIFY2(placed == c.expected, c.name);
            QVERIFY2(c.screen.contains(placed), c.name);
        }
    }

    void helpWindowFitsItsScreen() {
        const QSize help(560 + 8, 600 + 32);
        const struct {
            const char* name;
            QRect screen;
            QSize frame;
            QPoint centre;
            QRect expected;
        } cases[] = {
            // QRect::moveCenter puts the left at centre - (width - 1) / 2.
            {"centred on the window that asked",
             {0, 0, 1366, 768},
             help,
             {683, 384},
             {400, 69, 568, 632}},
            {"pushed back from the right and the top",
             {0, 0, 1366, 768},
             help,
             {1300, 100},
             {798, 0, 568, 632}},
            {"lower than a small screen", {0, 0, 1024, 600}, help, {512, 300}, {229, 0, 568, 600}},
            {"on the second monitor",
             {1366, 0, 1280, 800},
             help,
             {2006, 400},
             {1723, 85, 568, 632}},
        };
        for (const auto& c : cases)
            QVERIFY2(FitOnScreen(c.screen, c.frame, c.centre) == c.expected, c.name);
    }
};

QTEST_APPLESS_MAIN(PlacementTest)
#include "placement_test.moc"
