// Work that no model file holds is never lost unasked: every way to end the
// window and every way to replace the relief asks 「変更を保存しますか？」
// first; with nothing unsaved the window behaves as it always did. An
// exception in an event is shown and the window stays.
#include <QAction>
#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <new>

#include "desktop/photo_to_face.h"
#include "desktop/save_question.h"
#include "support/temp_dir.h"
#include "tests/desktop/window_fixture.h"
#include "ui/control_ids.h"

namespace {

const char kFace[] = VORNEL_SOURCE_DIR "/samples/face-101x117.bmp";
const char kOtherFace[] = VORNEL_SOURCE_DIR "/samples/face-130x150.bmp";

// The shown window with the sample face open.
struct OpenFace : WindowFixture {
    OpenFace() {
        host.QueueFileDialogAnswer(kFace);
        window.Command(ids::kOpenImage);
    }
    // The window takes the keys (a shortcut needs it active). Without a window
    // manager the system may give no focus at all; Qt's own active window is
    // what the keys need.
    bool Active() {
        if (!Shown()) return false;
        QApplication::setActiveWindow(&window);
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &window; });
    }
    void Click(QPoint client) {
        // The logic reads the pointer's position, so the pointer goes there first.
        QCursor::setPos(window.Client()->mapToGlobal(client));
        QTest::mouseClick(window.Client(), Qt::LeftButton, {}, client);
    }
    // A raised ellipse over the middle of the face: one step, unsaved.
    void Shape() {
        window.Command(ids::kRaiseMode);
        Click({150, 60});
        Click({220, 62});
        Click({185, 45});
    }
};

// Answers the next question about unsaved work, keeping its text.
void AnswerSaveQuestion(QMessageBox::StandardButton answer, QString* text) {
    WhenModalShown([answer, text](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        if (box == nullptr) return;
        *text = box->text();
        box->button(answer)->click();
    });
}

struct Way {
    const char* name;
    void (*close)(ZelkWindow&);
};

const Way kWaysToClose[] = {
    {"Escape", [](ZelkWindow& w) { QTest::keyClick(w.Field(ids::kWidthField), Qt::Key_Escape); }},
    {"Enter in the 横 field",
     [](ZelkWindow& w) { QTest::keyClick(w.Field(ids::kWidthField), Qt::Key_Return); }},
    {"Alt+F4", [](ZelkWindow& w) { QTest::keyClick(&w, Qt::Key_F4, Qt::AltModifier); }},
    {"close box", [](ZelkWindow& w) { w.close(); }},
    {"終了(&X)", [](ZelkWindow& w) { w.MenuItem(ids::kAppExit)->trigger(); }},
};

}  // namespace

class UnsavedWorkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void init() { deadline_.Start(); }
    void cleanup() { QVERIFY2(deadline_.Stop(), "a dialog was still waiting at the deadline"); }

    void everyWayToCloseAsksAndCancelKeepsTheWindow() {
        for (const Way& way : kWaysToClose) {
            OpenFace f;
            QVERIFY2(f.Active(), way.name);
            f.Shape();
            QString asked;
            AnswerSaveQuestion(QMessageBox::Cancel, &asked);
            way.close(f.window);
            QVERIFY2(asked == QString::fromUtf8(kSaveQuestionText), way.name);
            QVERIFY2(f.window.isVisible(), way.name);
            QVERIFY2(f.window.HasUnsavedWork(), way.name);

            asked.clear();
            QVERIFY(f.Active());  // the shortcut needs the window active again
            AnswerSaveQuestion(QMessageBox::Discard, &asked);
            way.close(f.window);
            QVERIFY2(!asked.isEmpty(), way.name);
            QVERIFY2(!f.window.isVisible(), way.name);
        }
    }

    void withNothingUnsavedTheWindowClosesAtOnce() {
        // An untouched face, and a shaped one once saved.
        for (const Way& way : kWaysToClose) {
            for (const bool shapedAndSaved : {false, true}) {
                TempDir dir;
                OpenFace f;
                QVERIFY(f.Active());
                if (shapedAndSaved) {
                    f.Shape();
                    f.host.QueueFileDialogAnswer(dir.File("kept.vmz"));
                    f.window.Command(ids::kSaveModelAs);
                }
                QString asked;
                AnswerSaveQuestion(QMessageBox::Cancel, &asked);
                way.close(f.window);
                QVERIFY2(!f.window.isVisible(), way.name);
                QVERIFY2(asked.isEmpty(), way.name);
                CancelShowWatchers();
            }
        }
    }

    void saveWritesTheModelFirstAndOnlyASaveThatWorkedLetsTheWindowGo() {
        TempDir dir;
        OpenFace f;
        QVERIFY(f.Active());
        f.Shape();

        // No model file yet: 保存 saves under a name. Cancelled there, the
        // window stays with its work.
        QString asked;
        AnswerSaveQuestion(QMessageBox::Save, &asked);
        WhenShown<QFileDialog>([](QFileDialog* save) { save->reject(); });
        QTest::keyClick(f.window.Field(ids::kWidthField), Qt::Key_Escape);
        QVERIFY(!asked.isEmpty());
        QVERIFY(f.window.isVisible());

        // A save that fails (no such folder) keeps it too.
        QString error;
        WhenModalShown([&error](QWidget* shown) {
            WhenModalShown([&error](QWidget* box) {
                error = qobject_cast<QMessageBox*>(box)->text();
                static_cast<QDialog*>(box)->accept();
            });
            qobject_cast<QMessageBox*>(shown)->button(QMessageBox::Save)->click();
        });
        f.host.QueueFileDialogAnswer(dir.File("missing/face.vmz"));
        QTest::keyClick(f.window.Field(ids::kWidthField), Qt::Key_Escape);
        QVERIFY2(error.contains(QString::fromStdString(dir.File("missing/face.vmz"))),
                 qPrintable(error));
        QVERIFY(f.window.isVisible());
        QVERIFY(f.window.HasUnsavedWork());

        // Saved under a name, the window ends.
        AnswerSaveQuestion(QMessageBox::Save, &asked);
        f.host.QueueFileDialogAnswer(dir.File("face.vmz"));
        QTest::keyClick(f.window.Field(ids::kWidthField), Qt::Key_Escape);
        QVERIFY(!f.window.isVisible());
        QVERIFY(std::filesystem::exists(dir.File("face.vmz")));
        QCOMPARE(f.dlg->m_strModelPath, dir.File("face.vmz"));
    }

    void saveOverwritesTheCurrentModelFile() {
        TempDir dir;
        OpenFace f;
        QVERIFY(f.Active());
        f.host.QueueFileDialogAnswer(dir.File("face.vmz"));
        f.window.Command(ids::kSaveModelAs);
        const auto saved = TempDir::Read(dir.File("face.vmz"));
        f.Shape();
        QString asked;
        AnswerSaveQuestion(QMessageBox::Save, &asked);
        f.window.close();
        QVERIFY(!asked.isEmpty());
        QVERIFY(!f.window.isVisible());
        QVERIFY(TempDir::Read(dir.File("face.vmz")) != saved);
    }

    void openingAnotherImageModelOrDropAsksFirst() {
        // Cancelled, the open never starts (its file dialog included).
        const struct {
            const char* name;
            void (*open)(OpenFace&);
        } opens[] = {
            {"画像を開く(&O)", [](OpenFace& f) { f.window.MenuItem(ids::kOpenImage)->trigger(); }},
            {"立体画像を開く(&C)",
             [](OpenFace& f) { f.window.MenuItem(ids::kOpenModel)->trigger(); }},
            {"a dropped bitmap",
             [](OpenFace& f) { OpenPicture(QString::fromUtf8(kOtherFace), f.host, f.window); }},
        };
        for (const auto& c : opens) {
            OpenFace f;
            QVERIFY(f.Active());
            f.Shape();
            QString asked;
            AnswerSaveQuestion(QMessageBox::Cancel, &asked);
            c.open(f);
            QVERIFY2(asked == QString::fromUtf8(kSaveQuestionText), c.name);
            QVERIFY2(f.window.windowTitle() == QStringLiteral("face-101x117.bmp - Vornel"), c.name);
            QVERIFY2(f.window.HasUnsavedWork(), c.name);
            QVERIFY2(QApplication::activeModalWidget() == nullptr, c.name);
        }
        // Let go, the other face opens.
        OpenFace f;
        QVERIFY(f.Active());
        f.Shape();
        QString asked;
        AnswerSaveQuestion(QMessageBox::Discard, &asked);
        OpenPicture(QString::fromUtf8(kOtherFace), f.host, f.window);
        QCOMPARE(f.window.windowTitle(), QStringLiteral("face-130x150.bmp - Vornel"));
        QVERIFY(!f.window.HasUnsavedWork());
    }

    void anExceptionInAnEventIsShownAndTheWindowStays() {
        // An observer that runs out of memory when the ellipse is done.
        struct OutOfMemory : ReliefObserver {
            void ReliefChanged(ReliefChange change) override {
                if (change == ReliefChange::Shaped) throw std::bad_alloc();
            }
        } observer;
        OpenFace f;
        QVERIFY(f.Active());
        f.dlg->AddObserver(observer);
        QString message;
        WhenModalShown([&message](QWidget* shown) {
            if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                message = box->text();
                box->accept();
            }
        });
        f.Shape();
        f.dlg->RemoveObserver(observer);
        QCOMPARE(message, QStringLiteral("メモリが足りません。"));
        QVERIFY(f.window.isVisible());
    }

private:
    CaseDeadline deadline_;
};

QTEST_MAIN(UnsavedWorkTest)
#include "unsaved_work_test.moc"
