// The program's two windows as it wires them: the 3D window's keys work in the
// main window too (export, photograph, show and hide, undo of a half-picked
// ellipse), the main window's menus stay as they are, closing the 3D window
// tells how to bring it back, and F1 there opens its own help page, which
// covers what the window offers and fits the screen.
#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "app/program_windows.h"
#include "desktop/export_dialog.h"
#include "desktop/help_viewer.h"
#include "desktop/solid_view_widget.h"
#include "desktop/window_frame.h"
#include "desktop/window_placement.h"
#include "tests/desktop/window_fixture.h"
#include "ui/control_ids.h"

namespace {

const char kFace[] = VORNEL_SOURCE_DIR "/samples/face-101x117.bmp";

// Both windows started as the program starts them, the main window active.
struct Windows : ProgramWindows {
    Windows() : ProgramWindows(VORNEL_PROGRAM_DIR "/vornel") {
        logic->InitDialog();
        window.RefreshViews();
        window.show();
        solid.ShowBeside(window);
    }
    bool Ready() {
        if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowExposed(&solid))
            return false;
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
    void OpenFace() {
        host.QueueFileDialogAnswer(kFace);
        window.Command(ids::kOpenImage);
    }
    void Click(QPoint client) {
        // The logic reads the pointer's position, so the pointer goes there first.
        QCursor::setPos(window.Client()->mapToGlobal(client));
        QTest::mouseClick(window.Client(), Qt::LeftButton, {}, client);
    }
    QString Prompt() const { return window.Field(ids::kPromptField)->text(); }
    bool Flat() const {
        for (int i = 0; i < logic->m_nPointCount; ++i)
            if (logic->m_points[i].x != 0.0f) return false;
        return true;
    }
    void PressInMainWindow(int key, Qt::KeyboardModifiers held = Qt::NoModifier) {
        // A closed box may have left no window active.
        QApplication::setActiveWindow(&window);
        QTest::keyClick(window.Field(ids::kWidthField), static_cast<Qt::Key>(key), held);
    }
};

// The title of the modal box the call opens, which is then closed; empty
// when it opens none.
QString ModalTitleOpenedBy(const std::function<void()>& call, QWidget** parent = nullptr) {
    QString title;
    WhenModalShown([&title, parent](QWidget* shown) {
        if (shown == nullptr) return;
        title = shown->windowTitle();
        if (parent != nullptr) *parent = shown->parentWidget();
        if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->reject();
    });
    call();
    // With no box, the answer is dropped: it must not act on a later box.
    CancelShowWatchers();
    return title;
}

QString InstalledHelp(const char* name) {
    QFile file(QStringLiteral(VORNEL_PROGRAM_DIR "/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

class ShortcutsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetUpTestApplication();
        QVERIFY(settings_.Start());
    }
    void init() { TestSettings::Clear(); }

    void keysOfThe3DWindowWorkInTheMainWindow() {
        Windows w;
        QVERIFY(w.Ready());
        // Nothing open: the export item is grayed, and the key says why.
        QString text;
        WhenModalShown([&text](QWidget* shown) {
            if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                text = box->text();
                box->accept();
            }
        });
        w.PressInMainWindow(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(text, QStringLiteral("画像が開かれていません"));
        w.OpenFace();

        QWidget* parent = nullptr;
        QCOMPARE(ModalTitleOpenedBy([&] { w.PressInMainWindow(Qt::Key_E, Qt::ControlModifier); },
                                    &parent),
                 QStringLiteral("3Dデータの書き出し"));
        // Over the window the key was pressed in.
        QCOMPARE(parent, &w.window);
        QCOMPARE(ModalTitleOpenedBy([&] {
                     w.PressInMainWindow(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
                 }),
                 QStringLiteral("写真を開く"));
        // And in the 3D window, where they are menu items.
        QApplication::setActiveWindow(&w.solid);
        QVERIFY(QTest::qWaitForWindowActive(&w.solid));
        QCOMPARE(ModalTitleOpenedBy(
                     [&] { QTest::keyClick(w.solid.View(), Qt::Key_E, Qt::ControlModifier); }),
                 QStringLiteral("3Dデータの書き出し"));
        QCOMPARE(w.MakeFaceAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));

        // F3 hides and shows the 3D window from the main window.
        QApplication::setActiveWindow(&w.window);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.PressInMainWindow(Qt::Key_F3);
        QVERIFY(!w.solid.isVisible());
        w.PressInMainWindow(Qt::Key_F3);
        QVERIFY(w.solid.isVisible());
    }

    void mainWindowMenusStayAsTheyAre() {
        Windows w;
        QStringList menus;
        for (QAction* menu : w.window.MenuBar()->actions()) {
            menus << menu->text();
            for (QAction* item : menu->menu()->actions())
                QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
        }
        QCOMPARE(menus,
                 (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("ヘルプ(&H)")}));
        QCOMPARE(w.window.MenuBar()->actions().first()->menu()->actions().size(), 7);
    }

    void undoTakesBackTheClicksOfAHalfPickedEllipse() {
        Windows w;
        QVERIFY(w.Ready());
        w.OpenFace();
        w.window.Command(ids::kRaiseMode);
        const QString firstClick = w.Prompt();
        w.Click({150, 60});
        const QString secondClick = w.Prompt();
        QVERIFY(secondClick != firstClick);
        // No step is done yet: the click alone can be taken back.
        QVERIFY(w.historyActions.Undo()->isEnabled());
        QCOMPARE(w.historyActions.Undo()->text(), QStringLiteral("元に戻す(&U): クリック"));
        w.Click({220, 62});
        w.PressInMainWindow(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.Prompt(), secondClick);
        w.PressInMainWindow(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.Prompt(), firstClick);
        QVERIFY(!w.historyActions.Undo()->isEnabled());

        // After a finished ellipse, a half-picked one goes first, click by click.
        w.Click({150, 60});
        w.Click({220, 62});
        w.Click({185, 45});
        QVERIFY(!w.Flat());
        w.Click({150, 60});
        w.PressInMainWindow(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!w.Flat());
        QCOMPARE(w.historyActions.Undo()->text(), QStringLiteral("元に戻す(&U): 高低"));
        w.PressInMainWindow(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w.Flat());
    }

    void closingThe3DWindowTellsOnceHowToBringItBack() {
        Windows w;
        QVERIFY(w.Ready());
        w.solid.close();
        QVERIFY(!w.solid.isVisible());
        auto* note = qobject_cast<QMessageBox*>(w.solid.ReopenNote());
        QVERIFY(note != nullptr);
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(QStringLiteral("F3")));
        note->accept();
        QTRY_VERIFY(w.solid.ReopenNote() == nullptr);

        w.solid.show();
        w.solid.close();
        QVERIFY(w.solid.ReopenNote() == nullptr);
        // Nor at the next start.
        Windows next;
        next.solid.close();
        QVERIFY(next.solid.ReopenNote() == nullptr);
    }

    void f1InThe3DWindowOpensItsHelpOnTheScreen() {
        Windows w;
        QVERIFY(w.Ready());
        QApplication::setActiveWindow(&w.solid);
        QVERIFY(QTest::qWaitForWindowActive(&w.solid));
        QTest::keyClick(w.solid.View(), Qt::Key_F1);
        HelpViewer& help = w.host.Help();
        QCOMPARE(help.RequestedFile(), QStringLiteral(VORNEL_PROGRAM_DIR "/Rittai.hlp"));
        QVERIFY(help.isVisible());
        QVERIFY(help.Text().contains(QStringLiteral("立体表示")));
        QVERIFY(help.screen()->availableGeometry().contains(help.frameGeometry()));
        // Asked for again, from the other window, it goes beside that one;
        // Escape closes it.
        const auto placedBeside = [&help](const QWidget& asker) {
            return PlaceBeside(asker.screen()->availableGeometry(), asker.frameGeometry(),
                               QSize(560, 600) + FrameExtra(help), 8);
        };
        QCOMPARE(help.frameGeometry(), placedBeside(w.solid));
        QApplication::setActiveWindow(&w.window);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.window.Command(ids::kHelpKey);
        QCOMPARE(help.frameGeometry(), placedBeside(w.window));
        QApplication::setActiveWindow(&help);
        QVERIFY(QTest::qWaitForWindowActive(&help));
        QTest::keyClick(help.Browser(), Qt::Key_Escape);
        QVERIFY(!help.isVisible());
        QApplication::setActiveWindow(&w.solid);
        QVERIFY(QTest::qWaitForWindowActive(&w.solid));
        QTest::keyClick(w.solid.View(), Qt::Key_F1);
        QVERIFY(help.isVisible());
        // Its link leads to the main window's help, and that one links back.
        help.Browser()->anchorClicked(QUrl(QStringLiteral("Orvix.hlp")));
        QCOMPARE(help.RequestedFile(), QStringLiteral(VORNEL_PROGRAM_DIR "/Orvix.hlp"));
        help.Browser()->anchorClicked(QUrl(QStringLiteral("Rittai.hlp")));
        QCOMPARE(help.RequestedFile(), QStringLiteral(VORNEL_PROGRAM_DIR "/Rittai.hlp"));
    }

    void helpFilesBesideTheProgramCoverThe3DWindow() {
        const QString page = InstalledHelp(kReliefHelpFile);
        for (const char* topic : {"立体表示",
                                  "ドラッグ",
                                  "ホイール",
                                  "写真の色",
                                  "粘土",
                                  "奥行きの色",
                                  "3Dデータを書き出す",
                                  "STL",
                                  "3MF",
                                  "OBJ",
                                  ".mtl",
                                  ".png",
                                  "PLY",
                                  "高さマップ",
                                  "写真から顔画像を作る",
                                  "縦横比を固定しない",
                                  "元に戻す",
                                  "やり直し",
                                  "Ctrl+Z",
                                  "Ctrl+Y",
                                  "クリックを 1 つずつ取り消します",
                                  "F3",
                                  "顔の形を付ける",
                                  "自動で見つける",
                                  "奥行き",
                                  "ドラッグして",
                                  "Ctrl+E",
                                  "Ctrl+Shift+O"})
            QVERIFY2(page.contains(QString::fromUtf8(topic)), topic);
        for (const char* mainHelp : {"Orvix.hlp", "Tiemra.hlp"}) {
            const QString text = InstalledHelp(mainHelp);
            QVERIFY2(text.contains(QStringLiteral("href=\"Rittai.hlp\"")), mainHelp);
            QVERIFY2(text.contains(QStringLiteral("F3")), mainHelp);
        }
        // The main window's help leads from a photograph to a print.
        const QString main = InstalledHelp("Orvix.hlp");
        for (const char* step : {"写真から顔画像を作る", "顔の形を付ける", "3D データを書き出す",
                                 "立体表示", "href=\"Rittai.hlp#face\""})
            QVERIFY2(main.contains(QString::fromUtf8(step)), step);
    }

private:
    TestSettings settings_;
};

QTEST_MAIN(ShortcutsTest)
#include "shortcuts_test.moc"
