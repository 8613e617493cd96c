// Undo and redo on the desktop: the Edit menu's two items name the step and
// gray out, and the shortcuts work in the main window, which shows the result.
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

#include "desktop/history_actions.h"
#include "desktop/pixel_view.h"
#include "history/relief_history.h"
#include "tests/desktop/window_fixture.h"
#include "ui/control_ids.h"

namespace {

const char kFace[] = VORNEL_SOURCE_DIR "/samples/face-101x117.bmp";

// A fixture window with its history and actions, the sample face open.
struct HistoryFixture : WindowFixture {
    HistoryFixture() : history(*dlg), actions(history) { Open(kFace); }
    void Open(const char* path) {
        host.QueueFileDialogAnswer(path);
        window.Command(ids::kOpenImage);
    }
    void Click(QPoint client) {
        // The logic reads the pointer's position, so the pointer goes there first.
        QCursor::setPos(window.Client()->mapToGlobal(client));
        QTest::mouseClick(window.Client(), Qt::LeftButton, {}, client);
    }
    // An ellipse over the middle of the face, in raise or average mode.
    void Sweep(int mode) {
        window.Command(mode);
        Click({150, 60});
        Click({220, 62});
        Click({185, 45});
    }
    bool Flat() const {
        for (int i = 0; i < dlg->m_nPointCount; ++i)
            if (dlg->m_points[i].x != 0.0f) return false;
        return true;
    }
    // The front view on screen is the logic's, pixel for pixel.
    bool FrontShowsTheLogic() {
        const QImage shown = window.FrontView()->grab().toImage();
        for (int y = 0; y < 151; ++y)
            for (int x = 0; x < 131; ++x) {
                const ColorRef c = dlg->m_frontView.GetPixel(x, y);
                if (shown.pixelColor(x, y) != QColor(RedOf(c), GreenOf(c), BlueOf(c))) return false;
            }
        return true;
    }

    ReliefHistory history;
    HistoryActions actions;
};

// Text and state of both items, e.g. "元に戻す(&U): 高低 on | やり直し(&R) off".
QString Items(const QMenu& menu) {
    QStringList items;
    for (const QAction* action : menu.actions())
        items << action->text() +
                     (action->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
    return items.join(QStringLiteral(" | "));
}

}  // namespace

class HistoryActionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void editMenuItemsNameTheStepAndGrayOut() {
        HistoryFixture f;
        QMenu edit(QStringLiteral("編集(&E)"));
        f.actions.AddTo(&edit);
        QCOMPARE(f.actions.Undo()->shortcuts(),
                 QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
        QCOMPARE(f.actions.Redo()->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                      QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
        QCOMPARE(Items(edit), QStringLiteral("元に戻す(&U) off | やり直し(&R) off"));

        f.Sweep(ids::kRaiseMode);
        QCOMPARE(Items(edit), QStringLiteral("元に戻す(&U): 高低 on | やり直し(&R) off"));
        f.Sweep(ids::kAverageMode);
        QCOMPARE(Items(edit), QStringLiteral("元に戻す(&U): 平均 on | やり直し(&R) off"));
        f.host.QueueFileDialogAnswer(kFace);
        f.window.Command(ids::kSwapImage);
        QCOMPARE(Items(edit), QStringLiteral("元に戻す(&U): 画像の交換 on | やり直し(&R) off"));

        edit.actions().at(0)->trigger();
        QCOMPARE(Items(edit),
                 QStringLiteral("元に戻す(&U): 平均 on | やり直し(&R): 画像の交換 on"));
        edit.actions().at(0)->trigger();
        edit.actions().at(0)->trigger();
        QCOMPARE(Items(edit), QStringLiteral("元に戻す(&U) off | やり直し(&R): 高低 on"));
        QVERIFY(f.Flat());
        edit.actions().at(1)->trigger();
        QCOMPARE(Items(edit), QStringLiteral("元に戻す(&U): 高低 on | やり直し(&R): 平均 on"));

        // Opening starts afresh (the unsaved steps let go).
        WhenModalShown([](QWidget* shown) {
            if (auto* box = qobject_cast<QMessageBox*>(shown))
                box->button(QMessageBox::Discard)->click();
        });
        f.Open(kFace);
        QCOMPARE(Items(edit), QStringLiteral("元に戻す(&U) off | やり直し(&R) off"));
    }

    void shortcutsUndoAndRedoInTheMainWindow() {
        HistoryFixture f;
        f.actions.AttachTo(f.window);
        QVERIFY(f.Shown());
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.Sweep(ids::kRaiseMode);
        QVERIFY(!f.Flat());
        // Turned, so that the front view shows the depths.
        f.window.Command(ids::kTurnLeft5);
        f.window.Button(ids::kTurnLeft5)->setFocus();

        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers held;
            bool flat;  // after the key
        } keys[] = {{"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, true},
                    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, false},
                    {"Ctrl+Z again", Qt::Key_Z, Qt::ControlModifier, true},
                    {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false}};
        for (const auto& key : keys) {
            const QImage before = f.window.FrontView()->grab().toImage();
            QTest::keyClick(&f.window, key.key, key.held);
            QVERIFY2(f.Flat() == key.flat, key.name);
            QVERIFY2(f.FrontShowsTheLogic(), key.name);
            QVERIFY2(f.window.FrontView()->grab().toImage() != before, key.name);
        }
        // Nothing more to redo: the key does nothing.
        const std::uint64_t front = f.dlg->m_frontView.Generation();
        QTest::keyClick(&f.window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.dlg->m_frontView.Generation(), front);

        // The main window shows no menu item for them.
        for (QAction* menu : f.window.MenuBar()->actions())
            for (QAction* item : menu->menu()->actions())
                QVERIFY(item != f.actions.Undo() && item != f.actions.Redo());
    }

    void mainWindowShowsChangesMadeThroughTheDoorAlone() {
        // No action and no call on the main window: it follows as an observer.
        HistoryFixture f;
        f.Sweep(ids::kRaiseMode);
        f.window.Command(ids::kTurnLeft5);
        ReliefDocument& door = *f.dlg;
        const std::vector<float> flat(door.Relief().points.size(), 0.0f);
        const struct {
            const char* name;
            std::function<void()> change;
        } changes[] = {
            // Each shows other pixels than the one before.
            {"undo", [&] { f.history.Undo(); }},
            {"redo", [&] { f.history.Redo(); }},
            {"preview", [&] { door.ApplyDepths(flat, ReliefChange::Previewed); }},
        };
        for (const auto& c : changes) {
            const std::uint64_t before = f.dlg->m_frontView.Generation();
            c.change();
            QVERIFY2(f.dlg->m_frontView.Generation() != before, c.name);
            QVERIFY2(f.FrontShowsTheLogic(), c.name);
        }
    }
};

QTEST_MAIN(HistoryActionsTest)
#include "history_actions_test.moc"
