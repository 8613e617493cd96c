// Events of the desktop window reach the window logic, and what the logic
// does shows: About, help keys, height-step limits, Enter, closing, the
// repaint after an exposure and clicks on the front view.
#include <QAction>
#include <QCursor>
#include <QDialogButtonBox>
#include <QExposeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "desktop/about_dialog.h"
#include "desktop/help_viewer.h"
#include "desktop/pixel_view.h"
#include "tests/desktop/window_fixture.h"

namespace {

// The macro has to expand to a string literal, since QStringLiteral accepts nothing else. The help
// tests append a file name that starts with a slash, so the directory must come without one at its
// end.
const QString kProgramDir = QStringLiteral(VORNEL_PROGRAM_DIR);

// Counts the window system's exposures of a window.
class ExposeCounter : public QObject {
public:
    // Expose events go to the QWindow, not to the widget, so the filter sits there. Qt drops a
    // filter when the filter object is destroyed, so the counter may go before the window does.
    explicit ExposeCounter(QWindow* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    // Returning false passes the event on, so the window still gets the exposure whose repaint is
    // being tested.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose) ++count;
        return false;
    }
};

}  // namespace

// Qt Test runs each private slot as a test of its own, with initTestCase before the others. The
// tests build their own WindowFixture, so no height step, help request or picture carries over.
// They act through f.window, by control and menu number, and read the outcome from the widgets,
// the logic in f.dlg and the help in f.host.
class EventsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void aboutBoxAndItsHelpKey() {
        WindowFixture f;
        QVERIFY(f.Shown());
        QString shownText;
        bool hadOk = false;
        // Set up before the trigger, because it has to act while the box is open. It only collects
        // results: a failing QVERIFY in here would leave just the lambda, not the test.
        WhenModalShown([&](QWidget* box) {
            auto* about = qobject_cast<AboutDialog*>(box);
            if (about == nullptr) return;
            // The line break after each label lets the version check below demand that nothing
            // follows the version number on its line.
            for (QLabel* label : about->findChildren<QLabel*>()) shownText += label->text() + '\n';
            auto* buttons = about->findChild<QDialogButtonBox*>();
            hadOk = buttons != nullptr && buttons->button(QDialogButtonBox::Ok) != nullptr;
            QTest::keyClick(about, Qt::Key_F1);
            about->accept();
        });
        f.window.MenuItem(57664)->trigger();
        QVERIFY(shownText.contains(QString::fromUtf8("Vornel バージョン " VORNEL_VERSION "\n")));
        QVERIFY(shownText.contains(QStringLiteral("Copyright")));
        QVERIFY(hadOk);
        QCOMPARE(f.host.Help().RequestedFile(), kProgramDir + QStringLiteral("/Tiemra.hlp"));
        QVERIFY(f.host.Help().isVisible());
        QVERIFY(f.window.isVisible());
    }

    void helpKeysAndHelpMenu() {
        const struct {
            const char* name;
            Qt::KeyboardModifiers held;
            const char* opened;  // nullptr: nothing opens
        } cases[] = {
            {"F1", Qt::NoModifier, "/Tiemra.hlp"},
            {"F1 on the keypad", Qt::KeypadModifier, "/Tiemra.hlp"},
            {"Shift+F1", Qt::ShiftModifier, nullptr},
            {"Ctrl+F1", Qt::ControlModifier, nullptr},
            {"Alt+F1", Qt::AltModifier, nullptr},
        };
        for (const auto& c : cases) {
            // A new window for each case: help opened by an earlier F1 would otherwise still be on
            // record when a later case expects none.
            WindowFixture f;
            QVERIFY(f.Shown());
            // From a control: the key goes up to the window.
            QTest::keyClick(f.window.Button(1038), Qt::Key_F1, c.held);
            // Where nothing should open, the expected name is a null QString, which compares equal
            // to an empty one.
            const QString expected =
                c.opened ? kProgramDir + QString::fromUtf8(c.opened) : QString();
            QVERIFY2(f.host.Help().RequestedFile() == expected, c.name);
        }
        WindowFixture f;
        QVERIFY(f.Shown());
        f.window.MenuItem(32779)->trigger();
        QCOMPARE(f.host.Help().RequestedFile(), kProgramDir + QStringLiteral("/Orvix.hlp"));
        QVERIFY(f.host.Help().isVisible());
        // Every menu item is explained.
        for (const char* item :
             {"画像を開く", "立体画像を開く", "立体画像を上書き保存", "名前を付けて立体画像を保存",
              "名前を付けて画像を保存", "画像の交換", "終了", "Vornelのヘルプ", "バージョン情報"})
            QVERIFY2(f.host.Help().Text().contains(QString::fromUtf8(item)), item);
    }

    void heightStepButtonsAtTheirLimits() {
        // From a step of 5, five presses of 1035 give 5 + 5 = 10, and fifteen of 1036 give 5 - 15
        // = -10.
        const struct {
            int button;
            int presses;  // from 5 to the limit
            int limit;
        } cases[] = {{1035, 5, 10}, {1036, 15, -10}};
        for (const auto& c : cases) {
            WindowFixture f;
            QVERIFY(f.Shown());
            QPushButton* button = f.window.Button(c.button);
            QLineEdit* field = f.window.Field(1034);
            for (int i = 0; i < c.presses; ++i) QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(field->text(), QString::number(c.limit));
            // At the limit not even the field is touched: typed text stays.
            QTest::keyClicks(field, QStringLiteral("3"));
            const QString typed = field->text();
            // Guards the check that follows: if the key had not changed the field, finding the
            // same text after the click would prove nothing.
            QVERIFY(typed != QString::number(c.limit));
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(field->text(), typed);
            QCOMPARE(f.dlg->m_nHeightStep, c.limit);
        }
    }

    void enterInAFieldOrOnAButton() {
        WindowFixture f;
        QVERIFY(f.Shown());
        // setFocus() gives a widget the keyboard focus only when its window is active, so the
        // steps below wait for that.
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QLineEdit* step = f.window.Field(1034);

        // Not an integer: the framework's message, and the window stays.
        step->setFocus();
        step->setText(QStringLiteral("5a"));
        QString message;
        // Starts as an icon that is not expected, so the comparison with NoIcon also fails if no
        // message box came up.
        QMessageBox::Icon icon = QMessageBox::Critical;
        WhenModalShown([&](QWidget* box) {
            if (auto* messageBox = qobject_cast<QMessageBox*>(box)) {
                message = messageBox->text();
                icon = messageBox->icon();
                messageBox->accept();
            }
        });
        QTest::keyClick(step, Qt::Key_Return);
        QCOMPARE(message, QStringLiteral("整数を入力してください。"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QVERIFY(f.window.isVisible());

        // On a button, Enter presses that button.
        QPushButton* plus = f.window.Button(1035);
        plus->setFocus();
        QTest::keyClick(plus, Qt::Key_Return);
        // The refused text must not have reached the step: it is still 5, and one press makes it
        // 6.
        QCOMPARE(f.dlg->m_nHeightStep, 6);
        QCOMPARE(step->text(), QStringLiteral("6"));
        QVERIFY(f.window.isVisible());

        // In a read-only field with an integer step, Enter is OK and closes.
        f.window.Field(1020)->setFocus();
        // Key_Enter is the keypad's key, distinct from the Key_Return used above, so both are
        // covered. This step comes last because it closes the window.
        QTest::keyClick(f.window.Field(1020), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!f.window.isVisible());
    }

    void waysToClose() {
        const struct {
            const char* name;
            std::function<void(ZelkWindow&)> close;
        } cases[] = {
            {"Escape", [](ZelkWindow& w) { QTest::keyClick(w.Field(1020), Qt::Key_Escape); }},
            {"Alt+F4", [](ZelkWindow& w) { QTest::keyClick(&w, Qt::Key_F4, Qt::AltModifier); }},
            {"close box", [](ZelkWindow& w) { w.close(); }},
            {"終了(&X)", [](ZelkWindow& w) { w.MenuItem(57665)->trigger(); }},
        };
        for (const auto& c : cases) {
            WindowFixture f;
            QVERIFY(f.Shown());
            QApplication::setActiveWindow(&f.window);
            QVERIFY(QTest::qWaitForWindowActive(&f.window));
            c.close(f.window);
            // Checked without waiting, so each way has to hide the window before its call returns.
            QVERIFY2(!f.window.isVisible(), c.name);
        }
    }

    void windowSettlesAfterARepaint() {
        WindowFixture f;
        QVERIFY(f.Shown());
        // The exposure of the first show is repainted and counted down first.
        QTRY_COMPARE(f.dlg->m_nPaintCount, 0);
        // Created only after the first show has settled, so the count of 1 expected at the end
        // leaves room for the uncover alone.
        ExposeCounter exposes(f.window.windowHandle());

        // The program's own updates are no repaints of the window.
        QTest::mouseClick(f.window.Button(1022), Qt::LeftButton);
        QTest::mouseClick(f.window.Button(1038), Qt::LeftButton);
        // Lets the event loop run, so that a paint set off by the clicks would arrive before the
        // count is checked.
        QTest::qWait(50);
        QCOMPARE(f.dlg->m_nPaintCount, 0);

        // An uncover: one paint, one repaint by the timer, then quiet.
        QExposeEvent uncover(QRegion(0, 0, f.window.width(), f.window.height()));
        // sendEvent() delivers at once, so the count can be read as 1 before the event loop gives
        // the timer its turn.
        QCoreApplication::sendEvent(f.window.windowHandle(), &uncover);
        QCOMPARE(f.dlg->m_nPaintCount, 1);
        QTRY_COMPARE(f.dlg->m_nPaintCount, 0);
        // Keeps the loop running after the count is back to 0: a repaint that caused another
        // exposure would show up as a second one.
        QTest::qWait(400);
        QCOMPARE(exposes.count, 1);
        QCOMPARE(f.dlg->m_nPaintCount, 0);
        QCOMPARE(f.dlg->m_nPaintSnapshot, 0);
    }

    void openingAndTurningShowInTheWindow() {
        WindowFixture f;
        QVERIFY(f.Shown());
        f.host.QueueFileDialogAnswer(VORNEL_SOURCE_DIR "/samples/face-101x117.bmp");
        f.window.MenuItem(32772)->trigger();
        QCOMPARE(f.window.windowTitle(), QStringLiteral("face-101x117.bmp - Vornel"));
        QCOMPARE(f.window.Field(1020)->text(), QStringLiteral("101"));
        QCOMPARE(f.window.Field(1021)->text(), QStringLiteral("117"));
        const struct {
            int id;
            bool enabled;
        } menu[] = {{32772, true}, {32778, true}, {32780, false},
                    {32777, true}, {32773, true}, {32781, true}};
        for (const auto& item : menu)
            QCOMPARE(f.window.MenuItem(item.id)->isEnabled(), item.enabled);

        // What the window shows is the logic's front view, pixel for pixel.
        const auto matchesTheLogic = [&f] {
            // Grabbed anew on each call, so the same check serves before and after turning.
            // Comparing equal coordinates needs a device pixel ratio of 1.
            const QImage shown = f.window.FrontView()->grab().toImage();
            for (int y = 0; y < 151; ++y)
                for (int x = 0; x < 131; ++x) {
                    const ColorRef c = f.dlg->m_frontView.GetPixel(x, y);
                    if (shown.pixelColor(x, y) != QColor(RedOf(c), GreenOf(c), BlueOf(c)))
                        return false;
                }
            return true;
        };
        QVERIFY(matchesTheLogic());
        // Kept for the last check: matching the logic would also succeed if neither picture had
        // changed.
        const QImage before = f.window.FrontView()->grab().toImage();
        QTest::mouseClick(f.window.Button(1022), Qt::LeftButton);
        QTest::mouseClick(f.window.Button(1046), Qt::LeftButton);
        QCOMPARE(f.window.Field(1026)->text(), QStringLiteral("5"));
        QCOMPARE(f.window.Field(1027)->text(), QStringLiteral("1"));
        QVERIFY(matchesTheLogic());
        QVERIFY(f.window.FrontView()->grab().toImage() != before);
    }

    void clickOnTheFrontViewMarksThatPixel() {
        WindowFixture f;
        QVERIFY(f.Shown());
        // The size is written straight into the logic, so no picture file has to be opened.
        f.dlg->m_nImageWidth = 130;
        f.dlg->m_nImageHeight = 150;
        QTest::mouseClick(f.window.Button(1038), Qt::LeftButton);
        // The logic reads the pointer's position, so the pointer goes there first.
        const QPoint pixel(10, 20);
        // The front view begins at (136, 8) in the client area, so its pixel (10, 20) lies at
        // (146, 28) there.
        const QPoint client = pixel + QPoint(136, 8);
        QCursor::setPos(f.window.Client()->mapToGlobal(client));
        QTest::mouseClick(f.window.Client(), Qt::LeftButton, {}, client);
        QCOMPARE(f.dlg->m_frontView.GetPixel(pixel.x(), pixel.y()), kWhite);
        const QImage shown = f.window.FrontView()->grab().toImage();
        QCOMPARE(shown.pixelColor(pixel), QColor(Qt::white));
        // The neighbour at (11, 20) must still be grey, so the mark does not spread to the right.
        QCOMPARE(shown.pixelColor(pixel + QPoint(1, 0)), QColor(192, 192, 192));
    }
};

// Supplies main(). The moc output is included below because the Q_OBJECT class is defined in a
// source file, not in a header.
QTEST_MAIN(EventsTest)
#include "events_test.moc"
