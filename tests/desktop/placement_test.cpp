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
