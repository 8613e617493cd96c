// The export dialog, the menu item that runs it and what it writes, on the
// headless window logic.
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <fstream>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/export_action.h"
#include "desktop/export_colour_box.h"
#include "desktop/export_dialog.h"
#include "desktop/export_run.h"
#include "export/export_plan.h"
#include "tests/desktop/window_fixture.h"
#include "tests/support/test_window.h"
#include "ui/control_ids.h"

namespace {

// Drives an export from the dialog to the bytes on disk: sizes are typed, OK is clicked, a path is
// chosen, and the written file is read back. Triggering the menu item runs its dialogs before it
// returns, so a case first arms watchers that will answer them, then triggers the item, then
// checks what the watchers noted and what the folder holds. The watcher of one dialog arms that of
// the next before it accepts its own, so no dialog opens unanswered. The cases share one settings
// store, emptied before each, so sizes remembered by one case cannot reach another.
const QString kSample = QStringLiteral(VORNEL_SOURCE_DIR "/samples/face-130x150.bmp");
// Bounds the wait for the external unzip, so a hung process fails its case instead of stalling the
// run.
constexpr int kUnzipDeadlineMs = 30000;

// The sample face opened in a headless window.
struct LoadedWindow {
    // The answer is queued before the command, because the command asks for a file and takes the
    // queued path in place of a dialog. The member w is declared below, but it is built before
    // this body runs.
    LoadedWindow() {
        w.host.QueueAnswer(kSample.toStdString());
        w->SendCommand(ids::kOpenImage);
    }
    TestWindow w;
};

// While it lives, files of this process cannot grow past 4 KiB: writes fail
// as on a full disk.
class FullDisk {
public:
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with EFBIG instead, and the code under test sees an ordinary error.
    // The handler is therefore changed before the limit is lowered.
    FullDisk() {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        // Only the soft limit drops. The hard limit stays as it was, so the destructor can raise
        // the soft one again without privileges.
        lowered.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the constructor in reverse: the limit goes back first, so there is no moment when the
    // low limit holds and the signal could end the process.
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // Both old values are kept, so a limit or handler that was set before this object is put back
    // rather than replaced by a default.
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Answers the export dialog with a format and a width and OK, then the file
// dialog with a path; keeps the text of a message box that follows.
void AnswerExportDialogs(const QString& width, const QString& path, const QString& format,
                         QString* messageText) {
    // The lambdas copy the strings, since they run after this function has returned and its
    // reference parameters may be gone. Only the pointer messageText is shared, so its target must
    // outlive the export. A dialog of another type is left alone, and the case then fails on its
    // own checks.
    WhenModalShown([=](QWidget* shown) {
        auto* sizeDialog = qobject_cast<ExportDialog*>(shown);
        if (sizeDialog == nullptr) return;
        sizeDialog->FormatBox()->setCurrentText(format);
        sizeDialog->WidthField()->setText(width);
        // Armed before OK is clicked, since that click is what leads to the file dialog.
        WhenModalShown([=](QWidget* shown) {
            auto* files = qobject_cast<QFileDialog*>(shown);
            if (files == nullptr) return;
            // A box may follow the progress dialog.
            WhenShown<QMessageBox>([=](QMessageBox* box) {
                *messageText = box->text();
                box->accept();
            });
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept();  // QFileDialog keeps it protected
        });
        // A real click rather than accept(), so a grayed OK button would stop the export here as
        // it does for a user.
        QTest::mouseClick(sizeDialog->OkButton(), Qt::LeftButton);
    });
}

}  // namespace

// Qt Test runs the private slots as cases in the order they stand, with init() before and
// cleanup() after each, and initTestCase() once before them.
class ExportTest : public QObject {
    Q_OBJECT

private slots:
    // If a check fails here, Qt Test runs none of the cases, so none of them works on settings
    // that were not set up.
    void initTestCase() {
        SetUpTestApplication();
        QVERIFY(settings_.Start());
    }
    // The order matters: clearing after the value is set would drop it. Cases about fineness
    // untick the box again in the dialog.
    void init() {
        TestSettings::Clear();
        // The points' own mesh keeps the cases that are not about fineness quick.
        QSettings(QStringLiteral("Vornel"), QStringLiteral("Vornel"))
            .setValue(QStringLiteral("export/pointCells"), true);
    }
    // A watcher may still be waiting when a case ends, such as the one for a message box after an
    // export without errors. It holds pointers or references to locals of that case, so it must
    // not fire in the next one.
    void cleanup() { CancelShowWatchers(); }

    // Checks the default sizes, then puts one bad value at a time into a field, and last checks
    // that the outer size follows the fields. The sample has 130 x 150 points, so 100 mm of width
    // over 129 gaps gives 149 gaps of 0.775 mm, which is 115.5 mm of height.
    void dialogShowsTheSizeAndRefusesBadValues() {
        LoadedWindow loaded;
        ExportDialog dialog(loaded.w->Relief());
        QCOMPARE(dialog.WidthField()->text(), QStringLiteral("100"));
        QCOMPARE(dialog.DepthScaleField()->text(), QStringLiteral("1"));
        QCOMPARE(dialog.BaseField()->text(), QStringLiteral("2"));
        QVERIFY(dialog.OkButton()->isEnabled());
        QVERIFY(dialog.SummaryLabel()->text().startsWith(QStringLiteral("外形 100.0 × 115.5 × ")));
        // The points' own mesh: 100 / 129 mm between points.
        QCOMPARE(dialog.FinenessLabel()->text(),
                 QStringLiteral("細かさ 0.775 mm（点の間を 1 分割）、三角形 40108 個"));

        struct Case {
            QLineEdit* field;
            const char* text;
            const char* reason;
        };
        // The cases cover zero, a negative number, text, an empty field and a value just over the
        // upper limit. Text and an empty field share one reason, and zero and negative numbers
        // share another.
        const Case cases[] = {
            {dialog.WidthField(), "0", "幅には0より大きい数を入力してください"},
            {dialog.WidthField(), "-3", "幅には0より大きい数を入力してください"},
            {dialog.WidthField(), "abc", "幅には数を入力してください"},
            {dialog.WidthField(), "", "幅には数を入力してください"},
            {dialog.WidthField(), "10001", "幅は10000 mm以下にしてください"},
            {dialog.DepthScaleField(), "1000.5", "奥行きの倍率は1000以下にしてください"},
            {dialog.BaseField(), "0", "台の厚さには0より大きい数を入力してください"},
        };
        for (const Case& c : cases) {
            // The good value is put back at the end of each round, so the next case starts from a
            // valid dialog and its reason can come from its own field alone.
            const QString before = c.field->text();
            c.field->setText(QString::fromUtf8(c.text));
            QVERIFY2(!dialog.OkButton()->isEnabled(), c.text);
            QCOMPARE(dialog.ReasonLabel()->text(), QString::fromUtf8(c.reason));
            // Return is the other way to accept a dialog, so it must be refused too while OK is
            // grayed.
            QTest::keyClick(&dialog, Qt::Key_Return);
            QVERIFY(dialog.result() != QDialog::Accepted);
            c.field->setText(before);
            QVERIFY(dialog.OkButton()->isEnabled());
            QVERIFY(dialog.ReasonLabel()->text().isEmpty());
        }
        // 50 mm wide: the pitch halves, so does the depth above the 3 mm base.
        dialog.WidthField()->setText(QStringLiteral("50"));
        dialog.BaseField()->setText(QStringLiteral("3"));
        QVERIFY(dialog.SummaryLabel()->text().startsWith(
            QStringLiteral("外形 50.0 × 57.8 × 3.0 mm")));  // flat: only the base
    }

    // Three dialogs in turn: the first is accepted, the second sees its values and is rejected
    // with 70 typed in, the third must still show 62.5. So OK stores the values and Cancel does
    // not.
    void valuesAreRememberedForTheNextExport() {
        LoadedWindow loaded;
        {
            ExportDialog dialog(loaded.w->Relief());
            dialog.WidthField()->setText(QStringLiteral("62.5"));
            dialog.DepthScaleField()->setText(QStringLiteral("0.5"));
            dialog.BaseField()->setText(QStringLiteral("4"));
            dialog.accept();
            // The typed text is also read back as a number, and it stays readable after the dialog
            // was accepted.
            QCOMPARE(dialog.Size().widthMm, 62.5);
        }
        {
            ExportDialog dialog(loaded.w->Relief());
            QCOMPARE(dialog.WidthField()->text(), QStringLiteral("62.5"));
            QCOMPARE(dialog.DepthScaleField()->text(), QStringLiteral("0.5"));
            QCOMPARE(dialog.BaseField()->text(), QStringLiteral("4"));
            dialog.WidthField()->setText(QStringLiteral("70"));
            dialog.reject();
        }
        ExportDialog dialog(loaded.w->Relief());
        QCOMPARE(dialog.WidthField()->text(), QStringLiteral("62.5"));
    }

    // The item is built before a picture is open, and the same item must turn enabled afterwards,
    // so it has to follow the window's state and not just read it once when built.
    void menuItemIsGrayedUntilAPictureIsOpen() {
        TestWindow w;
        QWidget parent;
        ExportAction item(*w, &parent);
        QCOMPARE(item.Action()->text(), QStringLiteral("3Dデータを書き出す(&E)..."));
        QVERIFY(!item.Action()->isEnabled());
        w.host.QueueAnswer(kSample.toStdString());
        w->SendCommand(ids::kOpenImage);
        QVERIFY(item.Action()->isEnabled());
    }

    void theChosenFileTypeIsWritten() {
        LoadedWindow loaded;
        QWidget parent;
        ExportAction item(*loaded.w, &parent);
        QTemporaryDir folder;
        QString message;
        // The path has no suffix. The file is looked up below as face.ply, so the suffix has to
        // come from the chosen format.
        AnswerExportDialogs(QStringLiteral("40"), folder.filePath(QStringLiteral("face")),
                            QStringLiteral("PLY、頂点色付き"), &message);
        item.Action()->trigger();
        // No box leaves the text empty; if one did appear, its text becomes the failure message.
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QFile ply(folder.filePath(QStringLiteral("face.ply")));
        QVERIFY(ply.open(QIODevice::ReadOnly));
        QVERIFY(ply.readAll().startsWith("ply\nformat binary_little_endian 1.0\n"));
        // The width typed into the dialog must also have reached the settings by the time the
        // export is done.
        QCOMPARE(QSettings(QStringLiteral("Vornel"), QStringLiteral("Vornel"))
                     .value(QStringLiteral("export/widthMm"))
                     .toDouble(),
                 40.0);
    }

    // The order of the two cases is part of the test: nothing is remembered at first, so the
    // photograph's own folder is suggested, and the second suggestion is right only because the
    // first export went to the temporary folder.
    void theSaveDialogSuggestsTheFacesNameWhereTheLastExportWent() {
        // The sample opened from its own folder; the first export goes to
        // another folder, the second starts there with the next format.
        LoadedWindow loaded;
        QWidget parent;
        ExportAction item(*loaded.w, &parent);
        QTemporaryDir folder;
        const struct {
            const char* format;
            QString suggested;  // as the save dialog shows it first
            QString writeTo;
        } cases[] = {
            {"3MF", QStringLiteral(VORNEL_SOURCE_DIR "/samples/face-130x150.3mf"),
             folder.filePath(QStringLiteral("face-130x150.3mf"))},
            {"PNG 高さマップ", folder.filePath(QStringLiteral("face-130x150.png")),
             folder.filePath(QStringLiteral("face-130x150.png"))},
        };
        for (const auto& c : cases) {
            QString suggested;
            QStringList filters;
            // Capturing by reference works here because trigger() returns after the dialogs are
            // done, while the locals of this round still live. A QVERIFY inside a lambda leaves
            // just that lambda, though the failure is still recorded for the case.
            WhenModalShown([&](QWidget* shown) {
                auto* exportDialog = qobject_cast<ExportDialog*>(shown);
                QVERIFY(exportDialog != nullptr);
                exportDialog->FormatBox()->setCurrentText(QString::fromUtf8(c.format));
                WhenModalShown([&](QWidget* shown) {
                    auto* files = qobject_cast<QFileDialog*>(shown);
                    QVERIFY(files != nullptr);
                    // Read before selectFile() replaces the suggestion. value(0) gives an empty
                    // string for an empty list, which then fails the comparison instead of
                    // crashing.
                    suggested = files->selectedFiles().value(0);
                    filters = files->nameFilters();
                    files->selectFile(c.writeTo);
                    static_cast<QDialog*>(files)->accept();
                });
                QTest::mouseClick(exportDialog->OkButton(), Qt::LeftButton);
            });
            item.Action()->trigger();
            QCOMPARE(suggested, c.suggested);
            // The save dialog offers the type chosen in the export dialog and no other, so the
            // name and the format cannot disagree.
            QCOMPARE(filters.size(), 1);
            QVERIFY(QFile::exists(c.writeTo));
        }
        // The format is remembered with the sizes.
        ExportDialog next(loaded.w->Relief());
        QCOMPARE(next.FormatBox()->currentText(), QStringLiteral("PNG 高さマップ"));
        QCOMPARE(next.Format(), ExportFormat::HeightMap);
    }

    // Exports with two filaments and reads the model part back out of the written package, which
    // is a zip archive, with the external unzip program.
    void aThreeMfPaintedWithFilamentsIsWritten() {
        LoadedWindow loaded;
        QWidget parent;
        ExportAction item(*loaded.w, &parent);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("painted.3mf"));
        WhenModalShown([&](QWidget* shown) {
            auto* exportDialog = qobject_cast<ExportDialog*>(shown);
            QVERIFY(exportDialog != nullptr);
            exportDialog->FormatBox()->setCurrentText(QStringLiteral("3MF"));
            exportDialog->ColourBox()->ChoiceButton(ExportColours::Filaments)->setChecked(true);
            exportDialog->ColourBox()->CountBox()->setValue(2);
            WhenModalShown([&](QWidget* shown) {
                auto* files = qobject_cast<QFileDialog*>(shown);
                QVERIFY(files != nullptr);
                files->selectFile(path);
                static_cast<QDialog*>(files)->accept();
            });
            QTest::mouseClick(exportDialog->OkButton(), Qt::LeftButton);
        });
        item.Action()->trigger();
        // The package's model part paints with two filaments: two base
        // materials and the slicers' painting code on the triangles.
        QProcess unzip;
        // With -p the part goes to standard output, so nothing is unpacked to disk.
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-p"), path, QStringLiteral("3D/3dmodel.model")});
        // Also false when unzip cannot be started, so a machine without it fails here and not at
        // the content checks.
        QVERIFY2(unzip.waitForFinished(kUnzipDeadlineMs), "unzip did not end");
        const QByteArray model = unzip.readAllStandardOutput();
        QVERIFY(model.contains("slic3rpe:mmu_segmentation=\""));
        QVERIFY(model.contains("paint_color=\""));
        // The space in the searched text keeps longer element names that begin with base out of
        // the count.
        QCOMPARE(model.count("<base "), 2);
    }

    void aTooFineExportIsRefusedWithTheLimitAndWritesNothing() {
        LoadedWindow loaded;
        QWidget parent;
        ExportAction item(*loaded.w, &parent);
        QTemporaryDir folder;
        QString reason;
        // Starts as true, the opposite of what is expected, so the case fails if the watcher did
        // not run at all.
        bool okEnabled = true;
        WhenModalShown([&](QWidget* shown) {
            auto* dialog = qobject_cast<ExportDialog*>(shown);
            QVERIFY(dialog != nullptr);
            // Unticked because init() ticks it; the typed cell size is what this case is about.
            dialog->PointCellsBox()->setChecked(false);
            dialog->WidthField()->setText(QStringLiteral("100"));
            // 100 / 129 = 0.775 mm between points, and 0.775 / 0.01 = 77.5 is rounded up to 78
            // cuts, so that no cell is larger than asked.
            dialog->CellField()->setText(QStringLiteral("0.01"));
            reason = dialog->ReasonLabel()->text();
            okEnabled = dialog->OkButton()->isEnabled();
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);  // grayed: nothing
            // The refused click leaves the dialog open, so it has to be closed here for trigger()
            // to return.
            dialog->reject();
        });
        item.Action()->trigger();
        // 100 / 129 mm between points cut 78 times: 2 x 129·78 x 149·78 =
        // 233881128 triangles on top, 86736 on the walls, 43366 on the back;
        // 11 cuts (0.0705 mm, 4.65 million on top) are the most that fit.
        QVERIFY(!okEnabled);
        // The suggested 0.071 is 0.775 / 11 = 0.0705 rounded up. Rounded down to 0.070 it would
        // need 12 cuts, and 38442 x 144 = 5535648 triangles on top alone are over the limit.
        QCOMPARE(reason, QStringLiteral("三角形が234011230個になり、上限の5000000個を超えます。"
                                        "細かさを0.071 mm以上にしてください"));
        // Hidden entries are listed as well, so a temporary file left behind would fail the case
        // too.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // Plans the export directly, then runs the same sizes through the dialogs twice, once to the
    // end and once cancelled. The finished file must hold exactly the planned number of triangles;
    // the cancelled run must leave the folder empty.
    void aFineExportWritesThePlannedTrianglesAndACancelledOneNothing() {
        // 40 mm wide: 0.31 mm between points, so a 0.2 mm cell cuts each in 2.
        ExportOptions options;
        options.size.widthMm = 40.0;
        options.cellMm = 0.2;
        const std::optional<ExportPlan> plan = PlanExport(130, 150, options);
        QVERIFY(plan.has_value());
        // 40 / 129 = 0.31 mm between points, and 0.31 / 0.2 = 1.55 rounds up to 2. The top then
        // has 258 x 298 cells of two triangles, 153768 in all.
        QCOMPARE(plan->split, std::uint64_t{2});
        QVERIFY(plan->solidTriangles > 2u * 258u * 298u);  // the top surface alone

        // Window, item and folder are built anew in each round, so the cancelled run cannot find
        // the file of the finished one.
        for (const bool cancel : {false, true}) {
            LoadedWindow loaded;
            QWidget parent;
            ExportAction item(*loaded.w, &parent);
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("fine.stl"));
            bool progressShown = false;
            WhenModalShown([&](QWidget* shown) {
                auto* dialog = qobject_cast<ExportDialog*>(shown);
                QVERIFY(dialog != nullptr);
                dialog->FormatBox()->setCurrentText(QStringLiteral("STL"));
                dialog->PointCellsBox()->setChecked(false);
                dialog->WidthField()->setText(QStringLiteral("40"));
                dialog->CellField()->setText(QStringLiteral("0.2"));
                WhenModalShown([&](QWidget* shown) {
                    auto* files = qobject_cast<QFileDialog*>(shown);
                    QVERIFY(files != nullptr);
                    // The third watcher in the chain: it must be armed before the file dialog is
                    // accepted, because the progress dialog follows from that.
                    WhenModalShown([&](QWidget* shown) {
                        auto* progress = qobject_cast<QProgressDialog*>(shown);
                        QVERIFY(progress != nullptr);
                        progressShown = true;
                        // Without a cancel the progress dialog is left alone and has to close by
                        // itself, or trigger() would not return.
                        if (!cancel) return;
                        auto* button = progress->findChild<QPushButton*>();
                        QVERIFY(button != nullptr);
                        QCOMPARE(button->text(), QStringLiteral("キャンセル"));
                        QTest::mouseClick(button, Qt::LeftButton);
                    });
                    files->selectFile(path);
                    static_cast<QDialog*>(files)->accept();
                });
                QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            });
            item.Action()->trigger();
            QVERIFY(progressShown);
            if (cancel) {
                QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
                continue;
            }
            QFile stl(path);
            QVERIFY(stl.open(QIODevice::ReadOnly));
            const QByteArray bytes = stl.readAll();
            constexpr int kCountAt = 80;  // after the binary STL's header
            // Makes sure that the four bytes of the count are there before memcpy reads them.
            QVERIFY(bytes.size() > kCountAt + 4);
            std::uint32_t count = 0;
            // The binary STL count is little-endian and is copied in the machine's own byte order,
            // so this check expects a little-endian host.
            std::memcpy(&count, bytes.constData() + kCountAt, sizeof count);
            QCOMPARE(std::uint64_t{count}, plan->solidTriangles);
            // A triangle takes 50 bytes: twelve floats for the normal and three corners, then two
            // bytes of attributes. An equal size means that nothing is cut off or added at the
            // end.
            QCOMPARE(bytes.size(), kCountAt + 4 + 50 * static_cast<qsizetype>(count));
        }
    }

    // Checks the suggestion alone, without windows or files; the paths need not exist. The folder
    // of the last export wins over the source's own folder, and the model's name wins over the
    // photograph's once the relief has a model path.
    void aNameIsSuggestedForEveryFormatFromTheModelOrThePhotograph() {
        ReliefView photoOnly;
        photoOnly.sourcePath = "/home/me/photos/IMG_1-face.bmp";
        ReliefView saved = photoOnly;
        saved.modelPath = "/home/me/reliefs/grandma.vmz";
        const struct {
            const char* name;
            QString lastFolder;
            const ReliefView* relief;
            ExportFormat format;
            QString expected;
        } cases[] = {
            {"beside the photograph",
             {},
             &photoOnly,
             ExportFormat::Stl,
             QStringLiteral("/home/me/photos/IMG_1-face.stl")},
            {"beside the model, by its name",
             {},
             &saved,
             ExportFormat::ThreeMf,
             QStringLiteral("/home/me/reliefs/grandma.3mf")},
            {"where the last export went", QStringLiteral("/media/usb"), &saved, ExportFormat::Obj,
             QStringLiteral("/media/usb/grandma.obj")},
            {"PLY", QStringLiteral("/tmp"), &photoOnly, ExportFormat::Ply,
             QStringLiteral("/tmp/IMG_1-face.ply")},
            {"height map",
             {},
             &photoOnly,
             ExportFormat::HeightMap,
             QStringLiteral("/home/me/photos/IMG_1-face.png")},
        };
        for (const auto& c : cases)
            QVERIFY2(SuggestedExportPath(c.lastFolder, *c.relief, c.format) == c.expected, c.name);
    }

    // At 100 mm and the points' own mesh the STL has 40108 triangles, so 84 + 50 x 40108 = 2005484
    // bytes, far past the 4096 that FullDisk allows. The write therefore fails partway, after some
    // of the file may already be out.
    void aFailedWriteIsReportedWithThePathAndLeavesNoFile() {
        LoadedWindow loaded;
        QWidget parent;
        ExportAction item(*loaded.w, &parent);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("face.stl"));
        QString message;
        AnswerExportDialogs(QStringLiteral("100"), path, QStringLiteral("STL"), &message);
        {
            // The limit covers the export alone; it is lifted before the checks, so the test's own
            // output is not cut off.
            const FullDisk full;
            item.Action()->trigger();
        }
        QVERIFY2(message.contains(path), qPrintable(message));
        // The system's text for EFBIG, which shows that the real cause reaches the user and not
        // just a general failure.
        QVERIFY2(message.contains(QStringLiteral("File too large")), qPrintable(message));
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void anObjExportAsksOnceBeforeReplacingAnyOfItsFiles() {
        // keep.mtl and keep.png are there, keep.obj is not: one question names
        // both; No leaves them as they were, Yes replaces all three.
        LoadedWindow loaded;
        QWidget parent;
        ExportAction item(*loaded.w, &parent);
        QTemporaryDir folder;
        const QString obj = folder.filePath(QStringLiteral("keep.obj"));
        const QString mtl = folder.filePath(QStringLiteral("keep.mtl"));
        const QString png = folder.filePath(QStringLiteral("keep.png"));
        for (const QString& old : {mtl, png}) {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        // A missing file reads as empty, which matches neither the old text nor the PNG signature.
        const auto contents = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // No comes first because it must leave both old files untouched, which is also the state
        // the round with Yes starts from.
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            QString question;
            WhenModalShown([=, &question](QWidget* shown) {
                auto* sizeDialog = qobject_cast<ExportDialog*>(shown);
                QVERIFY(sizeDialog != nullptr);
                sizeDialog->FormatBox()->setCurrentText(QStringLiteral("OBJ、テクスチャ付き"));
                WhenModalShown([=, &question](QWidget* shown) {
                    auto* files = qobject_cast<QFileDialog*>(shown);
                    QVERIFY(files != nullptr);
                    WhenModalShown([=, &question](QWidget* shown) {
                        auto* box = qobject_cast<QMessageBox*>(shown);
                        QVERIFY(box != nullptr);
                        question = box->text();
                        // Clicks the real button of the box, so the answer takes the same way as a
                        // user's.
                        box->button(answer)->click();
                    });
                    files->selectFile(obj);
                    static_cast<QDialog*>(files)->accept();
                });
                QTest::mouseClick(sizeDialog->OkButton(), Qt::LeftButton);
            });
            item.Action()->trigger();
            // The order of the names counts, and keep.obj must be missing from the question since
            // it does not exist yet.
            QCOMPARE(question,
                     QStringLiteral("次のファイルは既に存在します。\n%1\n%2\n置き換えますか?")
                         .arg(mtl, png));
            const bool replaced = answer == QMessageBox::Yes;
            QCOMPARE(QFile::exists(obj), replaced);
            QCOMPARE(contents(mtl) == "mine", !replaced);
            // The PNG signature starts with these four bytes. The hex escape ends before the P,
            // which is not a hex digit.
            QCOMPARE(contents(png).startsWith("\x89PNG"), replaced);
        }
    }

private:
    // One store for the whole class: initTestCase() starts it and init() empties it before each
    // case.
    TestSettings settings_;
};

// Supplies main() with a QApplication. The moc output has to be included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ExportTest)
#include "export_test.moc"
