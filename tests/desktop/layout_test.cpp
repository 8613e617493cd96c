// The window as built: controls, menu and picture views where the layout puts
// them, and the states right after start-up.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "desktop/pixel_view.h"
#include "tests/desktop/window_fixture.h"

namespace {

// Controls in template order; pixels worked out by hand from the dialog
// units (x * 6 / 4, y * 13 / 8, rounded half up).
struct ExpectedControl {
    // Doubles as the key for looking the widget up in the window, and as the number that the tab
    // order test reads back.
    int id;
    // Compared with the name in the widget's meta-object, so the class must match exactly: a
    // subclass with its own Q_OBJECT would fail, although a qobject_cast to the base would
    // succeed.
    const char* kind;  // Qt class
    const char* text;
    // Relative to the client area. A unit length of 15 across is 22.5 and becomes 23, while 15
    // down is 24.375 and becomes 24, which gives the 23 x 24 of 1008.
    QRect pixels;
    // This flag and the next are checked for line edits alone; in rows of another kind they are
    // ignored.
    bool readOnly;
    bool alignRight;
};

// The order of the rows matters: the tab order test takes its expected sequence from it, so moving
// a row changes what that test demands. The blank picture test also uses the rows as the areas to
// keep free.
const ExpectedControl kControls[] = {
    {1006, "QWidget", "", QRect(135, 8, 23, 20), false, false},
    {1008, "QWidget", "", QRect(270, 8, 23, 24), false, false},
    {1010, "QFrame", "", QRect(405, 8, 263, 179), false, false},
    {1012, "QFrame", "", QRect(405, 203, 135, 179), false, false},
    {1020, "QLineEdit", "0", QRect(45, 41, 45, 16), true, true},
    {1021, "QLineEdit", "0", QRect(45, 65, 45, 16), true, true},
    {1022, "QPushButton", "左", QRect(218, 317, 30, 33), false, false},
    {1023, "QPushButton", "右", QRect(353, 317, 30, 33), false, false},
    {1024, "QPushButton", "上", QRect(285, 244, 30, 33), false, false},
    {1025, "QPushButton", "下", QRect(285, 398, 30, 33), false, false},
    {1026, "QLineEdit", "0", QRect(285, 317, 30, 20), true, true},
    {1027, "QLineEdit", "0", QRect(285, 341, 30, 20), true, true},
    {1034, "QLineEdit", "5", QRect(75, 284, 30, 20), false, true},
    {1035, "QPushButton", "+", QRect(113, 284, 30, 24), false, false},
    {1036, "QPushButton", "-", QRect(38, 284, 30, 24), false, false},
    {1037, "QPushButton", "正面に戻す", QRect(323, 268, 68, 33), false, false},
    {1038, "QPushButton", "高低", QRect(38, 244, 105, 33), false, false},
    {1039, "QPushButton", "平均", QRect(150, 244, 53, 33), false, false},
    {1040, "QLineEdit", "", QRect(38, 203, 98, 24), true, false},
    {1041, "QLineEdit", "", QRect(150, 203, 218, 24), true, false},
    {1042, "QPushButton", "グリッドを外す", QRect(30, 98, 83, 33), false, false},
    {1043, "QPushButton", "グリッドを付ける", QRect(30, 138, 83, 33), false, false},
    {1044, "QPushButton", "クリア", QRect(210, 244, 45, 33), false, false},
    {1045, "QPushButton", "上", QRect(285, 276, 30, 33), false, false},
    {1046, "QPushButton", "下", QRect(285, 366, 30, 33), false, false},
    {1047, "QPushButton", "左", QRect(248, 317, 30, 33), false, false},
    {1048, "QPushButton", "右", QRect(323, 317, 30, 33), false, false},
};

// Kept apart from kControls because these must overlap nothing listed there. Adding one of them to
// kControls would make the overlap check compare the widget with itself and fail.
const int kBlankPictures[] = {1005, 1007, 1009, 1011, 1013, 1014, 1015, 1016, 1017};

// One menu entry, compared by its position in the menu, so the arrays below must keep the order on
// screen.
struct ExpectedItem {
    int id;
    const char* text;
    // The state in a fresh fixture, before any picture has been opened. The four entries that save
    // or swap start disabled.
    bool enabledAtStart;
};
const ExpectedItem kFileItems[] = {
    {32772, "画像を開く(&O)", true},
    {32778, "立体画像を開く(&C)", true},
    {32780, "立体画像を上書き保存(&S)", false},
    {32777, "名前を付けて立体画像を保存(&A)", false},
    {32773, "名前を付けて画像を保存(&B)", false},
    {32781, "画像の交換(&K)", false},
    {57665, "終了(&X)", true},
};
const ExpectedItem kHelpItems[] = {
    {32779, "Vornelのヘルプ(&H)", true},
    {57664, "バージョン情報(&A)", true},
};

// Reads the caption through whichever of the two classes fits; qobject_cast gives null for the
// other.
QString Text(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
    // Qt treats a null string as equal to an empty one, so plain widgets and frames match the ""
    // in their rows.
    return {};
}

}  // namespace

// Each test builds its own fixture, so no test depends on what an earlier one did to the window.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void windowFrame() {
        WindowFixture f;
        QVERIFY(f.Shown());
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Vornel"));
        QCOMPARE(f.window.Client()->size(), QSize(678, 452));
        // The client area starts right below the menu bar.
        QCOMPARE(f.window.Client()->geometry().top(), f.window.MenuBar()->geometry().bottom() + 1);
        // The bar's height depends on font and style, so it is measured; the client height of 452
        // is fixed.
        QCOMPARE(f.window.size(), QSize(678, 452 + f.window.MenuBar()->height()));
    }

    void controlsFollowTheTemplate() {
        WindowFixture f;
        QVERIFY(f.Shown());
        for (const ExpectedControl& expected : kControls) {
            QWidget* control = f.window.Control(expected.id);
            // Stops the test here when the id is unknown, before the pointer is used below.
            QVERIFY2(control != nullptr, qPrintable(QString::number(expected.id)));
            QCOMPARE(control->metaObject()->className(), expected.kind);
            // geometry() is relative to the parent, so the expected pixels hold only for direct
            // children of the client area.
            QCOMPARE(control->parentWidget(), f.window.Client());
            QCOMPARE(control->geometry(), expected.pixels);
            QCOMPARE(Text(control), QString::fromUtf8(expected.text));
            QVERIFY(control->isVisible());
            QVERIFY(control->isEnabled());
            // Null for buttons, frames and plain widgets, which skips the two line edit checks.
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                QCOMPARE(edit->isReadOnly(), expected.readOnly);
                QCOMPARE(bool(edit->alignment() & Qt::AlignRight), expected.alignRight);
            }
        }
    }

    // Labels are found by their text instead of an id. The exact count of three, together with a
    // match for each text, rules out extra or repeated labels.
    void labelsStandBesideTheSizeFields() {
        WindowFixture f;
        QVERIFY(f.Shown());
        const struct {
            const char* text;
            QRect pixels;
        } labels[] = {{"画像のサイズ", QRect(30, 24, 68, 13)},
                      {"横", QRect(30, 41, 12, 16)},
                      {"縦", QRect(30, 65, 15, 16)}};
        const QList<QLabel*> found = f.window.Client()->findChildren<QLabel*>();
        QCOMPARE(found.size(), 3);
        for (const auto& label : labels) {
            auto match = std::find_if(found.begin(), found.end(), [&](QLabel* l) {
                return l->text() == QString::fromUtf8(label.text);
            });
            // Must come before the dereference, because find_if returns end() when no label has
            // the text.
            QVERIFY2(match != found.end(), label.text);
            QCOMPARE((*match)->geometry(), label.pixels);
        }
    }

    // Gathers the rectangles of the listed controls and the labels, then checks every blank
    // picture against each of them. A blank that overlapped a button could take the clicks meant
    // for it.
    void blankPicturesShowNothingAndCoverNothing() {
        WindowFixture f;
        QVERIFY(f.Shown());
        QList<QWidget*> visibleControls;
        for (const ExpectedControl& expected : kControls)
            visibleControls.push_back(f.window.Control(expected.id));
        for (QLabel* label : f.window.Client()->findChildren<QLabel*>())
            visibleControls.push_back(label);
        for (int id : kBlankPictures) {
            QWidget* blank = f.window.Control(id);
            QVERIFY2(blank != nullptr, qPrintable(QString::number(id)));
            QCOMPARE(blank->size(), QSize(23, 24));
            QCOMPARE(blank->focusPolicy(), Qt::NoFocus);
            // Without a filled background the widget leaves the client area's own colour visible.
            QVERIFY(!blank->autoFillBackground());
            for (QWidget* other : visibleControls)
                QVERIFY2(!blank->geometry().intersects(other->geometry()),
                         qPrintable(QString::number(id)));
        }
    }

    // Walks Qt's focus chain, which is a ring, once round from the width field and records the
    // widgets that Tab can reach. The expected list is kControls without its plain widgets and
    // frames, 23 ids in all.
    void tabOrderFollowsTheTemplate() {
        WindowFixture f;
        QVERIFY(f.Shown());
        QList<int> expected;
        for (const ExpectedControl& control : kControls)
            if (QString::fromUtf8(control.kind) != QLatin1String("QWidget") &&
                QString::fromUtf8(control.kind) != QLatin1String("QFrame"))
                expected.push_back(control.id);
        QList<int> order;
        QWidget* first = f.window.Control(1020);
        QWidget* widget = first;
        do {
            if (widget->focusPolicy() & Qt::TabFocus) {
                // Object names are "control" followed by the id, so "control1020" gives 1020. A
                // name without a number there gives 0, which then shows up in the comparison.
                const int id = widget->objectName().mid(QStringLiteral("control").size()).toInt();
                order.push_back(id);
            }
            // The size limit ends the walk at one id too many, 24 against 23, so a chain that
            // never returns to the first widget through such stops still ends, and the comparison
            // fails.
            widget = widget->nextInFocusChain();
        } while (widget != first && order.size() <= expected.size());
        QCOMPARE(order, expected);
        // The focus starts on the width field.
        QCOMPARE(f.window.focusWidget(), first);
    }

    void pictureViewsSitAtTheirOrigins() {
        WindowFixture f;
        QVERIFY(f.Shown());
        const struct {
            PixelView* view;
            QRect clientPixels;
        } views[] = {
            {f.window.FrontView(), QRect(136, 8, 131, 151)},
            {f.window.PhotoView(), QRect(271, 8, 131, 151)},
            // One pixel inside the sunken edges of 1010 and 1012.
            {f.window.SideSectionView(), QRect(406, 9, 261, 151)},
            {f.window.TopSectionView(), QRect(406, 204, 133, 150)},
        };
        for (const auto& v : views) {
            // Maps the view's own corner into the client area, so the check holds whether the view
            // is a child of the client or of a frame inside it.
            QCOMPARE(QRect(v.view->mapTo(f.window.Client(), QPoint(0, 0)), v.view->size()),
                     v.clientPixels);
            QVERIFY(v.view->isVisible());
        }
        // Fresh surfaces show their clear colours.
        QCOMPARE(f.window.FrontView()->grab().toImage().pixelColor(0, 0), QColor(192, 192, 192));
        // The last pixel of the 261 x 151 view, so the clear colour is known to reach the far
        // corner.
        QCOMPARE(f.window.SideSectionView()->grab().toImage().pixelColor(260, 150),
                 QColor(Qt::white));
    }

    void menuFollowsTheTemplate() {
        WindowFixture f;
        QVERIFY(f.Shown());
        const QList<QAction*> menus = f.window.MenuBar()->actions();
        QCOMPARE(menus.size(), 2);
        const struct {
            const char* title;
            const ExpectedItem* items;
            int count;
        } popups[] = {{"ファイル(&F)", kFileItems, int(std::size(kFileItems))},
                      {"ヘルプ(&H)", kHelpItems, int(std::size(kHelpItems))}};
        for (int m = 0; m < 2; ++m) {
            QCOMPARE(menus[m]->text(), QString::fromUtf8(popups[m].title));
            const QList<QAction*> items = menus[m]->menu()->actions();
            QCOMPARE(items.size(), popups[m].count);  // no separators either
            for (int i = 0; i < popups[m].count; ++i) {
                const ExpectedItem& expected = popups[m].items[i];
                QCOMPARE(items[i]->text(), QString::fromUtf8(expected.text));
                QCOMPARE(items[i]->data().toInt(), expected.id);
                // The lookup by id and the entry on screen must be the same action; otherwise
                // enabling one would leave the other unchanged.
                QCOMPARE(f.window.MenuItem(expected.id), items[i]);
                QVERIFY2(items[i]->isEnabled() == expected.enabledAtStart, expected.text);
            }
        }
    }

    void screenshot() {
        WindowFixture f;
        QVERIFY(f.Shown());
        // Runs the event loop until the counter reaches zero or the wait times out; grabbing
        // sooner could catch a half-painted window.
        QTRY_COMPARE(f.dlg->m_nPaintCount, 0);  // the start-up repaint is done
        const QImage shot = f.window.grab().toImage();
        // An image counts device pixels and a window logical ones, so this equality expects a
        // screen scale of 1.
        QCOMPARE(shot.size(), f.window.size());
        QVERIFY(shot.save(QStringLiteral(VORNEL_SCREENSHOT)));
    }
};

// Supplies main() with the application object. The generated .moc file is included after it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
