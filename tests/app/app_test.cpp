// vornel's start: the command line read before and after Qt, help and version
// without a display, and the file named on the command line opened in the window.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "app/command_line.h"
#include "app/zelk_app.h"
#include "desktop/face_shape_dialog.h"
#include "desktop/relief_window.h"
#include "desktop/zelk_window.h"
#include "support/bmp_builder.h"
#include "face/landmark_model_loader.h"
#include "support/temp_dir.h"
#include "ui/control_ids.h"

namespace {

struct ProgramRun {
    // Keeps -1 after a crash, so a crashed run matches neither 0 nor 2, the statuses the tests
    // expect.
    int status = -1;
    QString out;
    QString err;
};

// Runs vornel as a user would, with no display at all unless platform is given.
ProgramRun RunVornel(const QStringList& args, const QString& platform = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit the display of whoever runs the tests, and a start that
    // needs one could pass unnoticed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!platform.isEmpty()) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORNEL_APP), args);
    process.waitForFinished(10000);
    ProgramRun run;
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A 13 x 12 face and its relief model: every point at depth 2.5 in its own
// column and row (row 0 at the top), in bitmap order from the bottom row up.
constexpr int kModelWidth = 13;
constexpr int kModelHeight = 12;

// Three floats a point in the machine's own byte order and no header: 156 points of 12 bytes make
// 1872. Point 0 is column 0, row 11; point 13 is column 0, row 10; point 155 is column 12, row 0.
std::vector<std::uint8_t> ModelBytes() {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < kModelWidth * kModelHeight; ++i) {
        const float point[3] = {2.5f, static_cast<float>(i % kModelWidth),
                                static_cast<float>(kModelHeight - 1 - i / kModelWidth)};
        const auto* raw = reinterpret_cast<const std::uint8_t*>(point);
        bytes.insert(bytes.end(), raw, raw + sizeof point);
    }
    return bytes;
}

// Runs the application object as vornel does for this start-up file. look()
// sees the window every few milliseconds while it runs, and ends it by
// returning true; a window still open after the deadline is ended anyway.
void RunApp(const std::string& startupFile, const std::function<bool(ZelkWindow&)>& look,
            int deadlineMs = 10000) {
    constexpr int kPollMs = 20;
    QTimer poll;
    int waited = 0;
    // The ticks arrive while InitInstance below is still running the window, also while a message
    // box is open over it, so the timer has to be started first.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        waited += kPollMs;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<ZelkWindow*>(widget);
            if (window == nullptr || !window->isVisible()) continue;
            // look comes first, so it still gets its turn on the tick that passes the deadline,
            // and the caller's variables hold the last state seen.
            if (look(*window) || waited > deadlineMs) {
                // Stopped before the window is ended, so that no later tick calls look on a window
                // that is closing.
                poll.stop();
                window->EndDialog();
            }
        }
    });
    poll.start(kPollMs);
    CZelkApp(startupFile).InitInstance();
}

// Gives the text of the active message box and closes it, or an empty string when there is none.
// The text is taken before accept(), which lets the code that opened the box go on, so callers
// must keep what they get.
QString ModalText() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return {};
    const QString text = box->text();
    box->accept();
    return text;
}

}  // namespace

// Qt Test runs each private slot as a test. Printed text and exit status are checked on vornel
// started as a process of its own; the windows are checked inside this process through RunApp,
// where the widgets can be reached directly.
class AppTest : public QObject {
    Q_OBJECT

private slots:
    // The flag tells whether Qt has already removed its own options. Until then -style may be Qt's
    // and is let through, while --bogus is refused at once; afterwards -bogus is an error too.
    // Help wins over a file and over an unknown option, and after -- even --help is a file name.
    void commandLineBeforeAndAfterQt() {
        using Action = CommandLine::Action;
        const struct {
            QStringList words;
            bool qtOptionsTaken;
            Action action;
            const char* file;
            const char* error;
        } cases[] = {
            {{}, false, Action::Run, "", ""},
            {{"face.bmp"}, false, Action::Run, "face.bmp", ""},
            {{"face.bmp", "--help"}, false, Action::Help, "", ""},
            {{"--bogus", "-h"}, true, Action::Help, "", ""},
            {{"-v"}, false, Action::Version, "", ""},
            {{"--version", "x", "y"}, true, Action::Version, "", ""},
            {{"--bogus"}, false, Action::UsageError, "", "unknown option --bogus"},
            {{"a.bmp", "b.bmp"}, false, Action::UsageError, "", "more than one file given"},
            // Before Qt, -style may take b.bmp as its value.
            {{"-style", "b.bmp", "a.bmp"}, false, Action::Run, "b.bmp", ""},
            {{"-bogus", "a.bmp"}, true, Action::UsageError, "", "unknown option -bogus"},
            {{"--", "--help"}, true, Action::Run, "--help", ""},
            {{"-"}, true, Action::Run, "-", ""},
        };
        for (const auto& c : cases) {
            std::vector<std::string> words;
            for (const QString& word : c.words) words.push_back(word.toStdString());
            const CommandLine line = ParseCommandLine(words, c.qtOptionsTaken);
            const QByteArray where = c.words.join(' ').toUtf8();
            QVERIFY2(line.action == c.action, where.constData());
            QCOMPARE(line.file, std::string(c.file));
            QCOMPARE(line.error, std::string(c.error));
        }
    }

    // No platform is passed, so these answers have to come before anything asks for a display; the
    // empty error output shows that nothing complained about the lack of one.
    void helpAndVersionNeedNoDisplay() {
        const QString version = QStringLiteral("vornel " VORNEL_VERSION "\n");
        const struct {
            const char* arg;
            bool help;
        } cases[] = {{"--help", true}, {"-h", true}, {"--version", false}, {"-v", false}};
        for (const auto& c : cases) {
            const ProgramRun run = RunVornel({QString::fromLatin1(c.arg)});
            QCOMPARE(run.status, 0);
            QCOMPARE(run.err, QString());
            if (c.help) {
                QVERIFY2(run.out.startsWith(QStringLiteral("usage: vornel [OPTIONS] [FILE]\n")),
                         qPrintable(run.out));
                for (const char* mentioned : {"--help", "--version", ".vmz", "BMP"})
                    QVERIFY2(run.out.contains(QString::fromLatin1(mentioned)), mentioned);
            } else {
                QCOMPARE(run.out, version);
            }
        }
    }

    // The first two mistakes are found without a display. In the third row fusion could be a file
    // until Qt takes it away with -style; then a.bmp and b.bmp remain, one too many, so Qt needs a
    // platform to start on.
    void usageErrorsExitWithStatusTwo() {
        const struct {
            QStringList args;
            const char* platform;  // the error comes only after Qt took its options
            const char* reason;
        } cases[] = {
            {{"--bogus"}, "", "vornel: unknown option --bogus\n"},
            {{"a.bmp", "b.bmp"}, "", "vornel: more than one file given\n"},
            {{"-style", "fusion", "a.bmp", "b.bmp"},
             "offscreen",
             "vornel: more than one file given\n"},
            {{"-bogus"}, "offscreen", "vornel: unknown option -bogus\n"},
        };
        for (const auto& c : cases) {
            const ProgramRun run = RunVornel(c.args, QString::fromLatin1(c.platform));
            QCOMPARE(run.status, 2);
            QCOMPARE(run.out, QString());
            QVERIFY2(run.err.contains(QString::fromLatin1(c.reason) +
                                      QStringLiteral("usage: vornel [OPTIONS] [FILE]\n")),
                     qPrintable(run.err));
        }
    }

    // The upper-case ending checks that Face.VMZ is still taken for a model and that its bitmap is
    // found as Face.bmp.
    void aModelNamedAtStartOpensWithItsBitmap() {
        TempDir dir;
        BmpBuilder bmp;
        bmp.width = kModelWidth;
        bmp.height = kModelHeight;
        dir.Write("Face.bmp", bmp.Bytes());
        const std::string model = dir.Write("Face.VMZ", ModelBytes());
        QString title, width, height, message;
        bool saveEnabled = false;
        RunApp(model, [&](ZelkWindow& window) {
            message += ModalText();
            title = window.windowTitle();
            width = window.Field(ids::kWidthField)->text();
            height = window.Field(ids::kHeightField)->text();
            // Only a model, not a face, can be saved over at once.
            saveEnabled = window.MenuItem(ids::kSaveModel)->isEnabled();
            // The bare title means that the file is not open yet. A message ends the wait too, so
            // a failed start shows its text in the comparison below instead of running to the
            // deadline.
            return title != QStringLiteral("Vornel") || !message.isEmpty();
        });
        QCOMPARE(message, QString());
        QCOMPARE(title, QStringLiteral("Face.bmp - Vornel"));
        QCOMPARE(width, QStringLiteral("13"));
        QCOMPARE(height, QStringLiteral("12"));
        QVERIFY(saveEnabled);
    }

    void theThreeDWindowCarriesTheAdditionsMenus() {
        TempDir dir;
        BmpBuilder bmp;
        bmp.width = kModelWidth;
        bmp.height = kModelHeight;
        dir.Write("Face.bmp", bmp.Bytes());
        const std::string model = dir.Write("Face.vmz", ModelBytes());
        QStringList file, edit;
        bool exportEnabled = false;
        RunApp(model, [&](ZelkWindow&) {
            ReliefWindow* solid = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<ReliefWindow*>(widget)) solid = found;
            // This title counts as not loaded yet. The menus are read only after it changes, in
            // the one call that returns true, so each entry is listed once.
            if (solid == nullptr || solid->windowTitle() == QStringLiteral("立体表示 - Vornel"))
                return false;
            for (const QAction* action : solid->FileMenu()->actions())
                file << (action->isSeparator() ? QStringLiteral("-") : action->text());
            for (const QAction* action : solid->EditMenu()->actions()) edit << action->text();
            exportEnabled = solid->FileMenu()->actions().value(1)->isEnabled();
            return true;
        });
        QCOMPARE(file, (QStringList{QStringLiteral("写真から顔画像を作る(&P)..."),
                                    QStringLiteral("3Dデータを書き出す(&E)..."),
                                    QStringLiteral("-"), QStringLiteral("閉じる(&C)")}));
        // Compared whole, so order and number count too; the empty string is the action without
        // text between redo and the face shape entry.
        QCOMPARE(edit,
                 (QStringList{QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直し(&R)"),
                              QString(), QStringLiteral("顔の形を付ける(&A)...")}));
        QVERIFY(exportEnabled);
    }

    void theLandmarkModelLoadsOnceUpAndTheFirstFaceDialogOpensReady() {
        if (!QFile::exists(QStringLiteral("/usr/share/dlib/shape_predictor_68_face_landmarks.dat")))
            QSKIP("no landmark model installed");
        // The loader's thread may take long on a busy machine with the sanitizers.
        constexpr int kLoadDeadlineMs = 60000;
        // One flag a stage, so a failure tells whether the model, the dialog or the face found in
        // it was missing.
        bool opened = false, ready = false, readyAtOnce = false;
        RunApp(
            VORNEL_SOURCE_DIR "/samples/face-130x150.bmp",
            [&](ZelkWindow&) {
                // No dialog has asked for the model: the program loads it by itself.
                if (!LandmarkModelLoader::Shared().Ready()) return false;
                ready = true;
                ReliefWindow* solid = nullptr;
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* found = qobject_cast<ReliefWindow*>(widget)) solid = found;
                // The last edit entry is the face shape one. While it is still disabled, later
                // ticks try again.
                if (solid == nullptr || !solid->EditMenu()->actions().last()->isEnabled())
                    return false;
                // findChild looks once, right after this: the dialog must exist by the time
                // trigger() returns, and must not hold it until closed.
                solid->EditMenu()->actions().last()->trigger();
                if (auto* dialog = solid->findChild<FaceShapeDialog*>()) {
                    opened = true;
                    // The markers stand on the face found as the dialog opens.
                    readyAtOnce = !dialog->Finding() && dialog->Session().FollowsFace();
                    dialog->reject();
                }
                return true;
            },
            kLoadDeadlineMs);
        QVERIFY2(ready, "the landmark model did not load within the deadline");
        QVERIFY(opened);
        QVERIFY(readyAtOnce);
    }

    // For gone.vmz both the model and its bitmap are missing, and the bitmap is the one the
    // message has to name.
    void aMissingFileIsReportedAndTheWindowStartsEmpty() {
        TempDir dir;
        const struct {
            const char* name;
            const char* reported;  // the file that cannot be read
        } cases[] = {{"gone.bmp", "gone.bmp"}, {"gone.vmz", "gone.bmp"}};
        for (const auto& c : cases) {
            QString message, title, width;
            RunApp(dir.File(c.name), [&](ZelkWindow& window) {
                // Two steps: early ticks wait for the box, take its text and close it; a later one
                // looks at the window left behind. If no text ever comes, the deadline ends the
                // run with title and width still empty.
                if (message.isEmpty()) {
                    message = ModalText();
                    return false;
                }
                title = window.windowTitle();
                width = window.Field(ids::kWidthField)->text();
                return true;
            });
            QVERIFY2(message.contains(QString::fromStdString(dir.File(c.reported))),
                     qPrintable(message));
            QVERIFY2(message.contains(QString::fromLatin1(std::strerror(ENOENT))),
                     qPrintable(message));
            QCOMPARE(title, QStringLiteral("Vornel"));
            QCOMPARE(width, QStringLiteral("0"));
        }
    }
};

// Makes the QApplication that RunApp relies on. The moc file follows because the class with
// Q_OBJECT stands in a .cpp file.
QTEST_MAIN(AppTest)
#include "app_test.moc"
