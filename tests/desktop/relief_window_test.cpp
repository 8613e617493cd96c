// The 3D window beside the main window: its place, menus and keys, following
// the main window's turn, not blocked by the modal main window, and showing
// the same pixels as vornel-cli render.
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <sstream>

#include "cli/render_command.h"
#include "desktop/relief_window.h"
#include "desktop/solid_view_widget.h"
#include "desktop/window_placement.h"
#include "tests/desktop/window_fixture.h"
#include "ui/control_ids.h"

namespace {

// The main window with the 3D window, as the program starts them.
struct SolidFixture : WindowFixture {
    // The base class has already built dlg and window when solid is constructed from them, and
    // solid is destroyed before them. The toggle key and ShowBeside are added here, so the 3D
    // window is already shown when a test gets the fixture.
    SolidFixture() : solid(*dlg, &window) {
        solid.AddToggleKey(window);
        solid.ShowBeside(window);
    }
    // The tests wait for both windows before they read frames, grab pixels or send input.
    bool BothShown() { return Shown() && QTest::qWaitForWindowExposed(&solid); }
    // The answer is queued before the trigger, because the command asks for its file while
    // trigger() is still running.
    void OpenFace() {
        host.QueueFileDialogAnswer(VORNEL_SOURCE_DIR "/samples/face-101x117.bmp");
        window.MenuItem(ids::kOpenImage)->trigger();
    }
    double TurnH() { return solid.Solid().Controls().TurnH(); }

    ReliefWindow solid;
};

// The event goes straight to the widget, past the window system. As in Qt's own events, button is
// the one that changed and held is the state after it: a press has the left button in both, a move
// only in held, a release only in button.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The pointer goes by way of the midpoint, so a drag from x = 100 to 140 arrives as two moves of
// 20 pixels and their turns must add up.
void Drag(QWidget* widget, QPoint from, QPoint to) {
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Separators become "-", so one list comparison checks the texts, their order and the grouping.
QStringList ItemTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// A model of the sample face with a dome, beside its companion.
QString WriteDomeModel(const QString& folder) {
    // The picture gets the model's base name in the same folder, and its 101 x 117 pixels match
    // the grid written below. An empty result means the model could not be opened for writing.
    const QString model = folder + QStringLiteral("/dome.vmz");
    QFile::copy(QStringLiteral(VORNEL_SOURCE_DIR "/samples/face-101x117.bmp"),
                folder + QStringLiteral("/dome.bmp"));
    QFile file(model);
    if (!file.open(QIODevice::WriteOnly)) return {};
    constexpr int kWidth = 101, kHeight = 117;
    // Points go row by row from the top. Height is 40 at column 50, row 58 (i = 5908) and drops by
    // one per pixel of distance, reaching 0 at 40 pixels; the corner i = 0 is about 77 away and
    // stays flat. The last coordinate counts rows from the bottom: 116 for the top row, 0 for the
    // last.
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const float dx = static_cast<float>(i % kWidth - 50);
        const float dy = static_cast<float>(i / kWidth - 58);
        const FacePoint p{std::max(0.0f, 40.0f - std::sqrt(dx * dx + dy * dy)),
                          static_cast<float>(i % kWidth),
                          static_cast<float>(kHeight - 1 - i / kWidth)};
        // The file is the bare FacePoint records, 11817 of them without a header, so it follows
        // the struct's layout in memory. The QFile closes on return, before the caller opens the
        // model.
        file.write(reinterpret_cast<const char*>(&p), sizeof p);
    }
    return model;
}

}  // namespace

// The settings are started once for the whole class and not cleared between tests, so a test that
// depends on first-start places has to clear them itself.
class ReliefWindowTest : public QObject {
    Q_OBJECT

private slots:
    // If this fails, QtTest runs none of the other tests.
    void initTestCase() {
        SetUpTestApplication();
        QVERIFY(settings_.Start());
    }

    // Three starts in a row: nothing remembered, both places remembered, and a 3D window left off
    // the screen. Each block destroys its windows before the next start reads what they left.
    void opensBesideTheMainWindowAndRemembersBothPlaces() {
        QSettings settings(QStringLiteral("Vornel"), QStringLiteral("Vornel"));
        settings.clear();
        const auto placedAsAPair = [](SolidFixture& f) {
            // Both have the frame of the main window.
            const QSize frame = f.window.frameGeometry().size() - f.window.size();
            // PlacePair works with whole frames, while 520 x 600 and 320 x 320 are client sizes,
            // so the borders measured on the main window are added to each.
            const WindowPair pair =
                PlacePair(f.window.screen()->availableGeometry(), f.window.size() + frame,
                          QSize(520, 600) + frame, QSize(320, 320) + frame, 8);
            return f.window.frameGeometry() == pair.main && f.solid.frameGeometry() == pair.relief;
        };
        {
            SolidFixture f;
            QVERIFY(f.BothShown());
            QVERIFY(placedAsAPair(f));
            // setGeometry places the client area and move places the frame's corner, hence
            // geometry() for one window and pos() for the other in the next start. The 300 x 280
            // must come back unchanged, although a newly placed pair would keep to at least 320 x
            // 320.
            f.solid.setGeometry(40, 50, 300, 280);
            f.window.move(60, 70);
        }
        {
            SolidFixture f;
            QVERIFY(f.BothShown());
            QCOMPARE(f.solid.geometry(), QRect(40, 50, 300, 280));
            QCOMPARE(f.window.pos(), QPoint(60, 70));
            // Left on a monitor that is gone.
            f.solid.move(f.solid.screen()->geometry().right() + 200, 50);
        }
        SolidFixture f;
        QVERIFY(f.BothShown());
        // Losing the 3D window's place resets both: the main window leaves 60, 70, which is still
        // on the screen, and takes its place in the pair again.
        QVERIFY(placedAsAPair(f));
    }

    void menusTitleAndTheHint() {
        SolidFixture f;
        QVERIFY(f.BothShown());
        QCOMPARE(f.solid.windowTitle(), QStringLiteral("立体表示 - Vornel"));
        QStringList menus;
        for (const QAction* action : f.solid.menuBar()->actions()) menus << action->text();
        QCOMPARE(menus, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"),
                                     QStringLiteral("表示(&V)"), QStringLiteral("ヘルプ(&H)")}));
        QCOMPARE(f.solid.HelpAction()->text(), QStringLiteral("立体表示のヘルプ(&H)"));
        QCOMPARE(f.solid.HelpAction()->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(ItemTexts(f.solid.FileMenu()), QStringList{QStringLiteral("閉じる(&C)")});
        QCOMPARE(f.solid.FileMenu()->actions().front()->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_W));
        // The face shape's item; undo and redo are added above it by the program.
        QCOMPARE(ItemTexts(f.solid.EditMenu()),
                 (QStringList{QStringLiteral("-"), QStringLiteral("顔の形を付ける(&A)...")}));
        QCOMPARE(ItemTexts(f.solid.ViewMenu()),
                 (QStringList{QStringLiteral("写真の色(&P)"), QStringLiteral("粘土(&L)"),
                              QStringLiteral("奥行きの色(&D)"), QStringLiteral("フィラメント(&M)"),
                              QStringLiteral("固有色(&W)"), QStringLiteral("-"),
                              QStringLiteral("本体の向きに合わせる(&F)"),
                              QStringLiteral("正面に戻す(&R)"), QStringLiteral("-"),
                              QStringLiteral("立体表示を隠す(&H)")}));
        // Separators count in the index: five colours, a separator and the follow item come before
        // number 7.
        QCOMPARE(f.solid.ViewMenu()->actions().at(7)->shortcut(), QKeySequence(Qt::Key_Home));
        QCOMPARE(f.solid.ViewMenu()->actions().back()->shortcut(), QKeySequence(Qt::Key_F3));
        QVERIFY(f.solid.ColourAction(ColourMode::Photo)->isChecked());
        QVERIFY(f.solid.FollowAction()->isChecked());
        // The colours are one choice of three.
        f.solid.ColourAction(ColourMode::Clay)->trigger();
        QCOMPARE(f.solid.Solid().Colours(), ColourMode::Clay);
        QVERIFY(!f.solid.ColourAction(ColourMode::Photo)->isChecked());
        // The main window keeps its two menus.
        QCOMPARE(f.window.MenuBar()->actions().size(), 2);

        // Nothing loaded: the background and, over it, the hint in light text.
        const QImage shown = f.solid.View()->grab().toImage();
        // The hint may wrap: look at a band around the middle.
        int light = 0;
        // One light pixel in the 60 rows is enough, since the exact glyphs depend on the font. The
        // check can tell the hint from the background only while the background's gray is 150 or
        // less.
        for (int y = shown.height() / 2 - 30; y < shown.height() / 2 + 30; ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qGray(shown.pixel(x, y)) > 150) ++light;
        QVERIFY(light > 0);

        f.OpenFace();
        QCOMPARE(f.solid.windowTitle(), QStringLiteral("face-101x117.bmp - 立体表示 - Vornel"));
    }

    void followsTheTurningButtonsUntilDraggedHere() {
        SolidFixture f;
        QVERIFY(f.BothShown());
        f.OpenFace();
        // A deep copy, so that later drawing in the view cannot change the picture kept for
        // comparison.
        const QImage front = f.solid.View()->Image().copy();
        QTest::mouseClick(f.window.Button(ids::kTurnLeft5), Qt::LeftButton);
        QCOMPARE(f.TurnH(), 5.0);
        const QImage turned = f.solid.View()->Image().copy();
        QVERIFY(turned != front);

        // Dragging 40 pixels to the right turns 20 degrees that way and stops the following.
        Drag(f.solid.View(), QPoint(100, 100), QPoint(140, 100));
        // Left is positive and a pixel is half a degree: 5 - 40 / 2 = -15.
        QCOMPARE(f.TurnH(), -15.0);
        QVERIFY(!f.solid.FollowAction()->isChecked());
        const QImage dragged = f.solid.View()->Image().copy();
        // The main window goes on to 10 degrees, but the 3D window must keep its angle and its
        // pixels.
        QTest::mouseClick(f.window.Button(ids::kTurnLeft5), Qt::LeftButton);
        QCOMPARE(f.TurnH(), -15.0);
        QCOMPARE(f.solid.View()->Image(), dragged);

        f.solid.FollowAction()->trigger();
        // Following again takes over the main window's present turn, two clicks of 5, rather than
        // adding to the -15 from the drag.
        QCOMPARE(f.TurnH(), 10.0);
        QVERIFY(f.solid.FollowAction()->isChecked());

        // The keys and the wheel of the 3D window.
        QTest::keyClick(f.solid.View(), Qt::Key_Left);
        QCOMPARE(f.TurnH(), 15.0);
        // An angle delta of 120 is one notch of an ordinary wheel, and one notch zooms by 1.2.
        QWheelEvent wheel(QPointF(50, 50), f.solid.View()->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.solid.View(), &wheel);
        QCOMPARE(f.solid.Solid().Controls().Zoom(), 1.2);
        QTest::mouseDClick(f.solid.View(), Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(f.TurnH(), 0.0);
        QCOMPARE(f.solid.Solid().Controls().Zoom(), 1.0);
        // Equal pixels also show that nothing besides turn and zoom was left changed.
        QCOMPARE(f.solid.View()->Image(), front);
    }

    void showsTheSamePixelsAsTheCommand() {
        QTemporaryDir folder;
        const QString model = WriteDomeModel(folder.path());
        QVERIFY(!model.isEmpty());
        SolidFixture f;
        QVERIFY(f.BothShown());
        f.host.QueueFileDialogAnswer(model.toStdString());
        f.window.MenuItem(ids::kOpenModel)->trigger();
        // The clicks add up to the command's "10,4": 5 + 5 to the left, and 5 down less 1 up.
        for (int id : {ids::kTurnLeft5, ids::kTurnLeft5, ids::kTiltDown5, ids::kTiltUp1})
            QTest::mouseClick(f.window.Button(id), Qt::LeftButton);
        f.solid.resize(333, 301);
        // Read after the resize and from the view, which is smaller than the window around it; the
        // command must render exactly this size.
        const QSize size = f.solid.View()->size();
        const struct {
            ColourMode mode;
            const char* name;
        } modes[] = {{ColourMode::Depth, "depth"}, {ColourMode::Photo, "photo"}};
        for (const auto& m : modes) {
            f.solid.ColourAction(m.mode)->trigger();
            const QString output = folder.filePath(QStringLiteral("%1.png").arg(m.name));
            std::ostringstream out, err;
            const int status = RunRenderCommand(
                {model.toStdString(), output.toStdString(), "--turn", "10,4", "--size",
                 std::to_string(size.width()) + "x" + std::to_string(size.height()), "--colors",
                 m.name},
                out, err);
            QCOMPARE(status, 0);
            // QImage's comparison takes the pixel format into account, and a loaded PNG need not
            // have the view's RGB888.
            const QImage written = QImage(output).convertToFormat(QImage::Format_RGB888);
            QCOMPARE(written.size(), size);
            QCOMPARE(f.solid.View()->Image(), written);
            // What reaches the screen is that picture, one to one.
            QCOMPARE(f.solid.View()->grab().toImage().convertToFormat(QImage::Format_RGB888),
                     written);
        }
    }

    void f3ShowsAndHidesAndClosingOnlyHides() {
        SolidFixture f;
        QVERIFY(f.BothShown());
        // Shortcuts fire only in the active window. The key goes to a text field to show that
        // editing does not swallow it.
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::keyClick(f.window.Field(ids::kWidthField), Qt::Key_F3);
        QVERIFY(!f.solid.isVisible());
        QTest::keyClick(f.window.Field(ids::kWidthField), Qt::Key_F3);
        QVERIFY(f.solid.isVisible());

        const struct {
            const char* name;
            std::function<void(ReliefWindow&)> hide;
        } cases[] = {
            {"F3", [](ReliefWindow& w) { QTest::keyClick(w.View(), Qt::Key_F3); }},
            {"Ctrl+W",
             [](ReliefWindow& w) { QTest::keyClick(w.View(), Qt::Key_W, Qt::ControlModifier); }},
            {"close box", [](ReliefWindow& w) { w.close(); }},
        };
        for (const auto& c : cases) {
            // The case before has hidden the window, so each one starts by showing it again.
            f.solid.show();
            QApplication::setActiveWindow(&f.solid);
            QVERIFY(QTest::qWaitForWindowActive(&f.solid));
            c.hide(f.solid);
            QVERIFY2(!f.solid.isVisible(), c.name);
            QVERIFY2(f.window.isVisible(), c.name);
        }
    }

    void turnsWhileTheMainWindowRunsModally() {
        // Built without the fixture, so that DoModal itself shows the main window and runs its
        // loop. The declaration order matters: each object is made from the ones above it and
        // destroyed before them.
        QtWindowHost host(VORNEL_PROGRAM_DIR "/vornel");
        auto dlg = std::make_unique<CZelkDlg>(host);
        ZelkWindow window(*dlg);
        host.Attach(window);
        ReliefWindow solid(*dlg, &window);
        double turned = 0.0;
        // The timer fires once DoModal's event loop is running, which is the only chance to act
        // while that call blocks.
        QTimer::singleShot(0, &window, [&] {
            solid.ShowBeside(window);
            if (QTest::qWaitForWindowExposed(&solid)) {
                // Through the window system, where a blocked window gets no input.
                QWindow* handle = solid.windowHandle();
                // Events sent to a QWindow take window coordinates, so the point in the view is
                // mapped to its window first.
                const QPoint at = solid.View()->mapTo(&solid, QPoint(100, 100));
                QTest::mousePress(handle, Qt::LeftButton, {}, at);
                QTest::mouseMove(handle, at + QPoint(30, 0));
                QTest::mouseRelease(handle, Qt::LeftButton, {}, at + QPoint(30, 0));
                turned = solid.Solid().Controls().TurnH();
            }
            // Outside the if, because without it DoModal would not return when the 3D window fails
            // to appear. In that case turned stays 0 and the comparison below fails.
            window.EndDialog();
        });
        window.DoModal();
        // 30 pixels to the right at half a degree each.
        QCOMPARE(turned, -15.0);
    }

private:
    TestSettings settings_;
};

// These tests need a QApplication for their widgets, which this macro creates.
QTEST_MAIN(ReliefWindowTest)
#include "relief_window_test.moc"
