// Any picture in: dropped on the main window, named at start-up or chosen
// from the photo menu item, a fitting bitmap opens directly and anything else
// goes through the crop dialog, the save dialog and "画像を開く(&O)".
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <filesystem>

#include "app/program_windows.h"
#include "app/zelk_app.h"
#include "desktop/crop_view.h"
#include "desktop/photo_crop_dialog.h"
#include "desktop/photo_to_face.h"
#include "desktop/relief_window.h"
#include "desktop/save_question.h"
#include "support/photo_files.h"
#include "support/temp_dir.h"
#include "tests/desktop/window_fixture.h"
#include "ui/control_ids.h"

namespace pf = photo_files;

namespace {

// The picture that already fits, at 101 x 117 pixels: the tests use it where no crop dialog may
// appear.
const QString kSample = QStringLiteral(VORNEL_SOURCE_DIR "/samples/face-101x117.bmp");
// Stores the bytes under the given name in the temporary folder and returns the full path. The
// file lasts no longer than the folder object that the caller holds.
QString Write(const TempDir& dir, const std::string& name, const QByteArray& bytes) {
    return QString::fromStdString(
        dir.Write(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

// 400 x 300, a ramp: the default crop is 260 x 300 and gives 130 x 150.
QByteArray Photograph() {
    // Halving keeps the colours in range: x / 2 ends at 199 and y / 2 at 149, both below 255. The
    // crop takes the full height, and 300 * 130 / 150 gives its width of 260.
    return pf::Encoded(pf::Painted(400, 300, [](int x, int y) { return qRgb(x / 2, y / 2, 90); }),
                       "PNG");
}

// Sends a drag entering the window and then the drop; true when the window
// took the drag.
bool Drop(QWidget& window, const QList<QUrl>& urls) {
    // The events keep a pointer to this object, so it must outlive both of them. That holds
    // because sendEvent delivers at once instead of queueing.
    QMimeData data;
    data.setUrls(urls);
    const QPoint centre = window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that a true result can come only from the window accepting the drag.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(&window, &enter);
    // Sent even when the drag was refused, so the refusal tests also show that a drop arriving
    // anyway changes nothing.
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(&window, &drop);
    return enter.isAccepted();
}

QUrl Local(const QString& path) { return QUrl::fromLocalFile(path); }

// The crop dialog accepted as it starts, the save dialog with its default.
void AcceptCropAndSave(QString* defaultName) {
    // The watchers are nested in the order in which the dialogs appear: the one for the save
    // dialog is set just before the crop is accepted. Call this before the step that opens the
    // crop dialog, and keep defaultName alive until the save dialog has closed.
    WhenShown<PhotoCropDialog>([defaultName](PhotoCropDialog* crop) {
        WhenShown<QFileDialog>([defaultName](QFileDialog* save) {
            *defaultName = save->selectedFiles().value(0);
            // QFileDialog makes accept() protected, while it is public in QDialog. The call is
            // virtual, so it still runs the file dialog's own version.
            static_cast<QDialog*>(save)->accept();
        });
        crop->accept();
    });
}

// Answers every question about unsaved work with 保存しない, counting them.
class SaveQuestions : public QObject {
public:
    // A filter on the application object sees the events of all objects in its thread, so the box
    // is found without knowing who creates it.
    SaveQuestions() { QCoreApplication::instance()->installEventFilter(this); }
    ~SaveQuestions() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Keeps counting until a test sets it back to 0.
    int asked = 0;

protected:
    // Recognises the question by its text at the moment the box is shown. It returns false on both
    // paths, so the box receives its event as usual and other message boxes are left alone.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() != QEvent::Show || box == nullptr ||
            box->text() != QString::fromUtf8(kSaveQuestionText))
            return false;
        ++asked;
        // The box is still in the middle of being shown here, so the click waits for the event
        // loop. With the box as context, the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Discard)->click(); });
        return false;
    }
};

// A raised ellipse over the middle of the open face: unsaved work.
void Shape(ZelkWindow& window) {
    window.Command(ids::kRaiseMode);
    // The three points lie in the front view, which covers 136 to 266 across and 8 to 158 down.
    // The third is midway between the first two across, at 185.
    for (const QPoint client : {QPoint(150, 60), QPoint(220, 62), QPoint(185, 45)}) {
        QCursor::setPos(window.Client()->mapToGlobal(client));
        QTest::mouseClick(window.Client(), Qt::LeftButton, {}, client);
    }
}

}  // namespace

// Dialogs here run their own event loops, so a test must set its watchers before the call that
// opens a dialog; once that call blocks, nothing after it runs until the dialog is closed.
class PhotoPathsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    // Runs before each test, so every test gets a fresh deadline.
    void init() { deadline_.Start(); }
    // Runs after each test, even a failed one, and fails the test if the deadline had to step in.
    void cleanup() { QVERIFY2(deadline_.Stop(), "a dialog was still waiting at the deadline"); }

    void aDroppedBitmapThatFitsOpensDirectly() {
        WindowFixture f;
        AcceptPictureDrops(f.host, f.window);
        QVERIFY(f.Shown());
        // No dialog comes between: one would stay open and keep the title.
        QVERIFY(Drop(f.window, {Local(kSample)}));
        // Polls with the event loop running, because the file need not be open yet when Drop
        // returns.
        QTRY_COMPARE(f.window.windowTitle(), QStringLiteral("face-101x117.bmp - Vornel"));
        QCOMPARE(f.window.Field(1020)->text(), QStringLiteral("101"));
    }

    void aDroppedPhotographBecomesAFaceBitmapThatOpens() {
        TempDir dir;
        const QString photo = Write(dir, "IMG_1.png", Photograph());
        WindowFixture f;
        AcceptPictureDrops(f.host, f.window);
        QVERIFY(f.Shown());
        QString defaultName;
        // Set before the drop, since the dialogs appear as a result of it.
        AcceptCropAndSave(&defaultName);
        QVERIFY(Drop(f.window, {Local(photo)}));
        QTRY_COMPARE(f.window.windowTitle(), QStringLiteral("IMG_1-face.bmp - Vornel"));
        // The suggested name is the photograph's name without its extension plus "-face.bmp", in
        // the photograph's own folder.
        QCOMPARE(defaultName, QString::fromStdString(dir.File("IMG_1-face.bmp")));
        // The 260 x 300 crop is halved to 130 x 150; the two fields show the size of the saved
        // bitmap, not of the photograph.
        QCOMPARE(f.window.Field(1020)->text(), QStringLiteral("130"));
        QCOMPARE(f.window.Field(1021)->text(), QStringLiteral("150"));
        QCOMPARE(f.dlg->m_strSourcePath, dir.File("IMG_1-face.bmp"));
    }

    void theThreeDWindowTakesDropsForTheMainWindow() {
        WindowFixture f;
        ReliefWindow solid(*f.dlg, &f.window);
        AcceptPictureDrops(f.host, f.window, solid);
        QVERIFY(f.Shown());
        // Tried first, while nothing is open, so the titles checked below can come only from the
        // single file.
        QVERIFY(!Drop(solid, {Local(kSample), Local(kSample)}));
        QVERIFY(Drop(solid, {Local(kSample)}));
        QTRY_COMPARE(f.window.windowTitle(), QStringLiteral("face-101x117.bmp - Vornel"));
        QTRY_COMPARE(solid.windowTitle(), QStringLiteral("face-101x117.bmp - 立体表示 - Vornel"));
    }

    // Drops just the model, with a bitmap of the same base name beside it. The model has 101 * 117
    // = 11817 records of 12 bytes, 141804 bytes in all, to match the sample's size.
    void aDroppedModelOpensWithItsCompanion() {
        TempDir dir;
        QFile sample(kSample);
        QVERIFY(sample.open(QIODevice::ReadOnly));
        Write(dir, "relief.bmp", sample.readAll());
        // 101 x 117 flat records: depth, column and row all 0 are sound values.
        const QString model = Write(dir, "relief.vmz", QByteArray(101 * 117 * 12, '\0'));
        WindowFixture f;
        AcceptPictureDrops(f.host, f.window);
        QVERIFY(f.Shown());
        QVERIFY(Drop(f.window, {Local(model)}));
        // The title names the bitmap although the model was dropped, which shows that the
        // companion was found and opened.
        QTRY_COMPARE(f.window.windowTitle(), QStringLiteral("relief.bmp - Vornel"));
        QCOMPARE(f.dlg->m_strModelPath, dir.File("relief.vmz"));
    }

    void otherDropsAreRefused() {
        TempDir dir;
        const QString notes = Write(dir, "notes.txt", QByteArray("words"));
        WindowFixture f;
        AcceptPictureDrops(f.host, f.window);
        QVERIFY(f.Shown());
        // The three refusals have different reasons: a file that is no picture, two files at once,
        // and an address that is not a local file.
        QVERIFY(!Drop(f.window, {Local(notes)}));
        QVERIFY(!Drop(f.window, {Local(kSample), Local(kSample)}));
        QVERIFY(!Drop(f.window, {QUrl(QStringLiteral("https://example.org/face.jpg"))}));
        // Gives an opening that was queued by mistake time to happen before the window is checked.
        QTest::qWait(50);
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Vornel"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void aBadPhotographOrACancelChangesNothing() {
        TempDir dir;
        const QByteArray jpeg =
            pf::Encoded(pf::Painted(64, 48, [](int, int) { return 0u; }), "JPEG");
        // Half of the bytes leaves the start of the JPEG intact, so the fault lies in the data
        // that breaks off.
        const QString cut = Write(dir, "cut.jpg", jpeg.left(jpeg.size() / 2));
        // The size in the expected message is the declared one, 100000 in both directions.
        const QString bomb = Write(dir, "bomb.png", pf::PngDeclaring(100000, 100000));
        const QString photo = Write(dir, "photo.png", Photograph());
        WindowFixture f;
        AcceptPictureDrops(f.host, f.window);
        QVERIFY(f.Shown());

        const struct {
            QString path;
            const char* reason;
        } bad[] = {{cut, "ファイルが壊れているか、途中で切れています。"},
                   {bomb, "画像が大きすぎます（100000 × 100000 ピクセル）。"}};
        for (const auto& c : bad) {
            QString text;
            // Closing the box lets OpenPicture return. If no box came up, text would stay empty
            // and the comparison below would fail.
            WhenShown<QMessageBox>([&text](QMessageBox* box) {
                text = box->text();
                box->accept();
            });
            OpenPicture(c.path, f.host, f.window);
            QCOMPARE(text,
                     QStringLiteral("この写真は読み込めません。\n") + QString::fromUtf8(c.reason));
        }

        // A file that cannot be opened at all goes to 画像を開く, which names it.
        const QString gone = QString::fromStdString(dir.File("gone.jpg"));
        QString report;
        WhenShown<QMessageBox>([&report](QMessageBox* box) {
            report = box->text();
            box->accept();
        });
        OpenPicture(gone, f.host, f.window);
        // The report must hold both the path and the system's own wording for a missing file, so
        // this check depends on the platform's error text.
        QVERIFY2(
            report.contains(gone) && report.contains(QStringLiteral("No such file or directory")),
            qPrintable(report));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Vornel"));

        // Cancelled in the crop dialog, then in the save dialog.
        WhenShown<PhotoCropDialog>([](PhotoCropDialog* crop) { crop->reject(); });
        OpenPicture(photo, f.host, f.window);
        WhenShown<PhotoCropDialog>([](PhotoCropDialog* crop) {
            // A refused save comes after an accepted crop, so the face may already be computed,
            // yet no file may be left behind.
            WhenShown<QFileDialog>([](QFileDialog* save) { save->reject(); });
            crop->accept();
        });
        OpenPicture(photo, f.host, f.window);

        // By now five attempts have ended without a picture: two bad files, one missing file and
        // two cancels. The title, the loaded flag and the folder must show no trace of them.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Vornel"));
        QCOMPARE(f.dlg->m_bImageLoaded, 0);
        QVERIFY(!std::filesystem::exists(dir.File("photo-face.bmp")));
    }

    // Runs the whole start-up inside InitInstance for each file. The title is compared right after
    // that call, so the watchers must have answered the dialogs and closed the window by then.
    void startUpOpensABitmapDirectlyAndAPhotographThroughTheCropDialog() {
        TempDir dir;
        const QString photo = Write(dir, "IMG_2.png", Photograph());
        const struct {
            QString path;
            bool cropShown;
            QString title;
        } cases[] = {
            {kSample, false, QStringLiteral("face-101x117.bmp - Vornel")},
            {photo, true, QStringLiteral("IMG_2-face.bmp - Vornel")},
        };
        for (const auto& c : cases) {
            bool cropShown = false;
            QString title;
            WhenShown<PhotoCropDialog>([&cropShown](PhotoCropDialog* crop) {
                cropShown = true;
                WhenShown<QFileDialog>(
                    [](QFileDialog* save) { static_cast<QDialog*>(save)->accept(); });
                crop->accept();
            });
            // The window closes once the start-up file has given it its title.
            WhenShown<ZelkWindow>([&title](ZelkWindow* window) {
                const auto closeWith = [&title, window](const QString& shown) {
                    // Skips the plain title that the window has before a file is open, and any
                    // later change once a title has been noted.
                    if (shown == QStringLiteral("Vornel") || !title.isEmpty()) return;
                    title = shown;
                    // Closing is put off until the code that set the title has finished; closing
                    // inside the signal would pull the window away from under it.
                    QTimer::singleShot(0, window, [window] { window->close(); });
                };
                QObject::connect(window, &QWidget::windowTitleChanged, window, closeWith);
                // The title may already be set when the window is shown, and then no signal would
                // follow, so the present title is tried once by hand.
                closeWith(window->windowTitle());
            });
            CZelkApp app(QFile::encodeName(c.path).toStdString());
            app.InitInstance();
            // For the sample no crop dialog appears and its watcher is left over. It refers to
            // cropShown, which ends with this pass of the loop, so it must go now.
            CancelShowWatchers();
            QCOMPARE(cropShown, c.cropShown);
            QCOMPARE(title, c.title);
        }
    }

    void theMenuFunctionAsksForAPictureFirst() {
        TempDir dir;
        const QString photo = Write(dir, "IMG_3.png", Photograph());
        WindowFixture f;
        QVERIFY(f.Shown());
        QString filter;
        QString savedAs;
        // Picks the photograph in the open dialog and sets the next watchers before accepting it,
        // because the crop dialog can follow at once.
        WhenShown<QFileDialog>([&filter, &savedAs, photo](QFileDialog* open) {
            filter = open->nameFilters().value(0);
            open->selectFile(photo);
            AcceptCropAndSave(&savedAs);
            static_cast<QDialog*>(open)->accept();
        });
        ChoosePhotoAndMakeFace(f.host, f.window, &f.window);
        for (const char* pattern : {"*.jpeg", "*.jpg", "*.png", "*.bmp", "*.gif"})
            QVERIFY2(filter.contains(QString::fromLatin1(pattern)), pattern);
        // Compared without polling: the function is expected to return after the new bitmap is
        // open.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("IMG_3-face.bmp - Vornel"));
        QCOMPARE(QString::fromUtf8(kMakeFaceMenuText),
                 QStringLiteral("写真から顔画像を作る(&P)..."));
    }

    // Goes through the menu action with unsaved work present. A photograph passes through three
    // dialogs and ends in a second file being opened, yet the question about unsaved work may come
    // just once.
    void openImageTakesPhotographsThroughTheCropDialogAskingOnce() {
        TempDir dir;
        const QString jpeg =
            Write(dir, "IMG_4.jpg",
                  pf::Encoded(pf::Painted(400, 300, [](int x, int) { return qRgb(x / 2, 60, 90); }),
                              "JPEG"));
        const QString png = Write(dir, "IMG_5.png", Photograph());
        const struct {
            QString path;
            bool cropShown;
            QString title;
        } cases[] = {
            {jpeg, true, QStringLiteral("IMG_4-face.bmp - Vornel")},
            {png, true, QStringLiteral("IMG_5-face.bmp - Vornel")},
            {kSample, false, QStringLiteral("face-101x117.bmp - Vornel")},
        };
        ProgramWindows windows(VORNEL_PROGRAM_DIR "/vornel");
        windows.logic->InitDialog();
        windows.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows.window));
        SaveQuestions questions;
        for (const auto& c : cases) {
            // Unsaved work first: a face shaped by one ellipse.
            windows.host.QueueFileDialogAnswer(QFile::encodeName(kSample).toStdString());
            // Opens the sample through the queued answer and without the question, so the set-up
            // of a case needs no dialog.
            windows.window.CommandWithoutAsking(ids::kOpenImage);
            Shape(windows.window);
            // Without unsaved work no question would be due, and the count below would prove
            // nothing.
            QVERIFY(windows.window.HasUnsavedWork());
            questions.asked = 0;

            QStringList filters;
            bool cropShown = false;
            int otherBoxes = 0;
            WhenShown<QFileDialog>([&](QFileDialog* open) {
                filters = open->nameFilters();
                open->selectFile(c.path);
                // Set when the open dialog appears, so a question answered before that is not
                // counted here. A box that comes later is, and accepting it keeps the test from
                // hanging.
                WhenShown<QMessageBox>([&otherBoxes](QMessageBox* box) {
                    ++otherBoxes;
                    box->accept();
                });
                WhenShown<PhotoCropDialog>([&cropShown](PhotoCropDialog* crop) {
                    cropShown = true;
                    WhenShown<QFileDialog>(
                        [](QFileDialog* save) { static_cast<QDialog*>(save)->accept(); });
                    crop->accept();
                });
                static_cast<QDialog*>(open)->accept();
            });
            windows.window.MenuItem(ids::kOpenImage)->trigger();
            QCOMPARE(windows.window.windowTitle(), c.title);
            QCOMPARE(cropShown, c.cropShown);
            QCOMPARE(otherBoxes, 0);
            // One question for the bitmap and for the photographs alike: opening the saved face
            // must not ask again.
            QCOMPARE(questions.asked, 1);
            // The order counts too: the bitmap filter comes first and the photograph filter
            // second.
            QCOMPARE(filters, QStringList({QStringLiteral("BMP File (*.bmp)"),
                                           QString::fromUtf8(kPhotoFilter)}));
            CancelShowWatchers();
        }
        QCOMPARE(QString::fromUtf8(kPhotoFilter),
                 QStringLiteral("写真 (*.jpg *.jpeg *.png *.webp *.tif *.tiff *.gif *.bmp)"));
    }

    void theCropFrameFollowsTheMouseAndThePreviewFollowsTheFrame() {
        // 400 x 300 without a face: the frame starts centred at 70, 0, 260 x 300.
        RgbImage pixels(400, 300);
        // Centred means (400 - 260) / 2 = 70 pixels free on either side.
        PhotoCropDialog dialog(Photo{pixels, {400, 300}}, FaceFraming{{70, 0, 260, 300}, false});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CropView* view = dialog.View();
        // Takes positions in picture pixels and converts them to the view's own, so the steps do
        // not depend on how large the picture is drawn. Rounding to whole widget pixels can shift
        // an edge slightly.
        const auto drag = [view](PicturePoint from, PicturePoint to) {
            QTest::mousePress(view, Qt::LeftButton, {}, view->WidgetPoint(from).toPoint());
            QTest::mouseMove(view, view->WidgetPoint(to).toPoint());
            QTest::mouseRelease(view, Qt::LeftButton, {}, view->WidgetPoint(to).toPoint());
        };
        const auto previewSize = [&dialog] { return dialog.Preview()->pixmap().size(); };
        QCOMPARE(previewSize(), QSize(130, 150));

        // The bottom right corner half way in: about 130 x 150 photograph
        // pixels, shown 1 : 1; enlarged on request it stays 130 x 150.
        drag({330, 300}, {135, 75});
        // A copy, so these numbers stay as they are when later steps change the frame.
        const PixelRect small = dialog.Frame().Rect();
        QCOMPARE(small.x, 70);
        QCOMPARE(small.y, 0);
        // The left edge stays at 70 and the corner goes to 135, so the width is 65; the height of
        // 75 keeps the proportion of 130 to 150. One pixel of slack covers the rounding in the
        // drag.
        QVERIFY(std::abs(small.width - 65) <= 1);
        QCOMPARE(previewSize(), QSize(small.width, small.height));
        dialog.EnlargeBox()->setChecked(true);
        // Enlarging doubles the 65 x 75 frame to 130 x 150.
        QCOMPARE(dialog.Face().width, 130);
        QCOMPARE(previewSize(), QSize(130, 150));
        dialog.EnlargeBox()->setChecked(false);

        // Free proportions: a wide frame gives a wide face.
        dialog.FreeRatioBox()->setChecked(true);
        const PixelRect& r = dialog.Frame().Rect();
        drag({static_cast<double>(r.x + r.width), static_cast<double>(r.y + r.height)}, {395, 50});
        // The corner now goes from about 135, 75 to 395, 50, which makes the frame about 325 wide
        // and 50 high, 6.5 times as wide as high. Fixed proportions would not allow that.
        QVERIFY(dialog.Frame().Rect().width > 300);
        QVERIFY(dialog.Face().width > 2 * dialog.Face().height);

        // The inside moves the frame and the edges stop it.
        drag({200, 25}, {-500, 25});
        // The drag starts inside the frame and asks for 700 pixels to the left, from 70 to -630,
        // so the frame must stop at the picture's edge.
        QCOMPARE(dialog.Frame().Rect().x, 0);
    }

private:
    // Shared by init and cleanup, which start and stop it around each test.
    CaseDeadline deadline_;
};

QTEST_MAIN(PhotoPathsTest)
#include "photo_paths_test.moc"
