// The dialog "顔の形を付ける" and its Edit menu item: markers dragged and
// nudged, the live relief, the depth remembered, Cancel restoring the relief
// bit for bit, OK making one step, the model loading without blocking.
#include <cstring>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/face_shape_dialog.h"
#include "desktop/history_actions.h"
#include "desktop/pixel_view.h"
#include "desktop/relief_window.h"
#include "desktop/solid_view_widget.h"
#include "face/landmark_model_loader.h"
#include "history/relief_history.h"
#include "tests/desktop/window_fixture.h"
#include "tests/support/test_window.h"
#include "ui/control_ids.h"

namespace {

// Works the face shape dialog on a real window with the sample open, and compares the relief's
// depths and the undo history before and after. Changes in the dialog show on the relief at once
// as previews; OK turns them into one step to undo, and Cancel or a failure puts the old depths
// back without a step. Most cases name a landmark model that does not exist, so they run on the
// average face and need no model file; one case uses an installed model or is skipped. The later
// cases look at the windows around the dialog: the menu, the section view and the 3D view.
constexpr char kSample[] = VORNEL_SOURCE_DIR "/samples/face-130x150.bmp";
constexpr char kInstalledModel[] = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";
// Generous, because it also covers reading a real landmark model; the waits end as soon as the
// dialog stops finding.
constexpr int kLoadDeadlineMs = 60000;

struct LoadedWindow {
    // The history is attached before the picture is opened. original is taken last, so it holds
    // the depths as they are right after opening.
    LoadedWindow() : history(*w.dlg) {
        w.host.QueueAnswer(std::string(kSample));
        w->SendCommand(ids::kOpenImage);
        original = Depths();
    }
    // The depth of a point is its x; the other coordinates are left out, so Unchanged() says
    // nothing about them.
    std::vector<float> Depths() const {
        std::vector<float> depths;
        for (const FacePoint& p : w.dlg->Relief().points) depths.push_back(p.x);
        return depths;
    }
    // Compares bytes, not values: even 0.0 turned into -0.0 counts as a change. The number of
    // points must still be the one at opening, because original is read for as many floats as
    // there are now.
    bool Unchanged() const {
        const std::vector<float> now = Depths();
        return std::memcmp(now.data(), original.data(), now.size() * sizeof(float)) == 0;
    }
    // Members are built in this order: history's constructor needs w.dlg, so w has to stay first.
    // In reverse, history is gone before the window it refers to.
    TestWindow w;
    ReliefHistory history;
    std::vector<float> original;
};

}  // namespace

class FaceShapeDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetUpTestApplication();
        QVERIFY(settings_.Start());
    }
    void init() { TestSettings::Clear(); }

    // Goes through the markers by mouse, then by keyboard, then changes the depth, and last
    // rejects the dialog. Each change has to reach the session, and the final Cancel has to undo
    // the sum of them.
    void withoutTheModelTheMarkersAreDraggedAndCancelRestores() {
        LoadedWindow loaded;
        LandmarkModelLoader loader("/nonexistent/model.dat");
        FaceShapeDialog dialog(*loaded.w.dlg, loader);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Finding(), kLoadDeadlineMs);
        // No model: the button is grayed and the reason is shown.
        QVERIFY(!dialog.FindButton()->isEnabled());
        QVERIFY(dialog.StatusLabel()->text().contains(QStringLiteral("モデルがありません")));
        QVERIFY(!loaded.Unchanged());  // the average face is shown at once

        // Drag the nose tip 5 pixels right and 2 down (4 screen pixels a pixel).
        const KeyPoints before = dialog.Session().Points();
        const QPoint from = dialog.MarkerPlace(2);
        QTest::mousePress(dialog.PictureView(), Qt::LeftButton, {}, from);
        QTest::mouseMove(dialog.PictureView(), from + QPoint(20, 8));
        // The offset of 20, 8 on the screen is divided by 4, which gives the 5 and 2 checked
        // below.
        QTest::mouseRelease(dialog.PictureView(), Qt::LeftButton, {}, from + QPoint(20, 8));
        const BitmapPoint nose = dialog.Session().Points()[2];
        QCOMPARE(nose.x, before[2].x + 5);
        QCOMPARE(nose.y, before[2].y + 2);
        const std::vector<float> dragged = loaded.Depths();

        // Tab picks the next marker, the arrows move it.
        dialog.PictureView()->setFocus();
        QTest::keyClick(dialog.PictureView(), Qt::Key_Tab);
        // The press on the nose tip left marker 2 selected, so Tab moves on to 3.
        QCOMPARE(dialog.Session().Selected(), 3);
        QTest::keyClick(dialog.PictureView(), Qt::Key_Up);
        // Up lowers y by one picture pixel, since y grows downwards.
        QCOMPARE(dialog.Session().Points()[3].y, before[3].y - 1);

        dialog.DepthBox()->setValue(0.7);
        QCOMPARE(dialog.Session().DepthRatio(), 0.7);
        QVERIFY(loaded.Depths() != dragged);

        dialog.reject();
        QVERIFY(loaded.Unchanged());
        // Four changes were previewed, yet the history stays empty: a preview is not a step.
        QVERIFY(!loaded.history.NextUndo().has_value());
    }

    // Depth, outline, detail and a marker are changed before OK, and one Undo has to take back the
    // lot. The dialog opened after that Undo still shows the chosen settings, so they are kept
    // apart from the relief's history.
    void okIsOneStepAndTheDepthIsRemembered() {
        LoadedWindow loaded;
        LandmarkModelLoader loader("/nonexistent/model.dat");
        {
            FaceShapeDialog dialog(*loaded.w.dlg, loader);
            dialog.DepthBox()->setValue(0.5);
            dialog.OutlineBox()->setCurrentIndex(1);  // 楕円
            dialog.DetailSlider()->setValue(60);
            QCOMPARE(dialog.Session().Settings().outline, ReliefOutline::Oval);
            // The slider counts in hundredths: 60 stands for 0.6.
            QCOMPARE(dialog.Session().Settings().detail, 0.6);
            QTest::keyClick(dialog.PictureView(), Qt::Key_Left);
            dialog.accept();
        }
        QCOMPARE(loaded.history.NextUndo(), std::optional<StepKind>(StepKind::Face));
        QVERIFY(!loaded.Unchanged());
        loaded.history.Undo();
        QVERIFY(loaded.Unchanged());
        QVERIFY(!loaded.history.NextUndo().has_value());
        FaceShapeDialog again(*loaded.w.dlg, loader);
        QCOMPARE(again.DepthBox()->value(), 0.5);
        QCOMPARE(again.OutlineBox()->currentIndex(), 1);
        QCOMPARE(again.DetailSlider()->value(), 60);
    }

    void theModelLoadsWhileTheDialogStaysUsable() {
        // The model is a separate install, so without it the case is skipped and does not fail.
        if (!QFile::exists(QString::fromUtf8(kInstalledModel)))
            QSKIP("no landmark model installed");
        LoadedWindow loaded;
        LandmarkModelLoader loader(kInstalledModel);
        FaceShapeDialog dialog(*loaded.w.dlg, loader);
        dialog.show();
        // Still loading: the dialog answers and says it is finding the face.
        if (dialog.Finding()) {
            QVERIFY(dialog.StatusLabel()->text().contains(QStringLiteral("探しています")));
            QVERIFY(!dialog.FindButton()->isEnabled());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Finding(), kLoadDeadlineMs);
        QVERIFY(dialog.FindButton()->isEnabled());
        QVERIFY(dialog.Session().FollowsFace());
        // The eyes found lie on the sample's eyes (about 46,66 and 78,68).
        QVERIFY(std::abs(dialog.Session().Points()[0].x - 46.5) < 3);
        QVERIFY(std::abs(dialog.Session().Points()[1].x - 77.5) < 3);
        dialog.reject();
        QVERIFY(loaded.Unchanged());
    }

    void editMenuItemIsGrayedUntilAPictureIsOpenAndStaysLast() {
        WindowFixture fixture;
        ReliefHistory history(*fixture.dlg);
        HistoryActions actions(history);
        ReliefWindow solid(*fixture.dlg, &fixture.window);
        // Undo and its companions are added after the window was built, and the face item must
        // still end up last, behind a separator.
        actions.AddTo(solid.EditMenu());
        const QList<QAction*> items = solid.EditMenu()->actions();
        QAction* face = items.last();
        QCOMPARE(face->text(), QStringLiteral("顔の形を付ける(&A)..."));
        QVERIFY(items[items.size() - 2]->isSeparator());
        QCOMPARE(items.first(), actions.Undo());
        QVERIFY(!face->isEnabled());
        fixture.host.QueueFileDialogAnswer(kSample);
        fixture.window.MenuItem(ids::kOpenImage)->trigger();
        QVERIFY(face->isEnabled());
    }

    // Compares the section view's image before the dialog and after Cancel, pixel by pixel, since
    // equal depths alone do not show that leftovers of the preview are gone.
    void aCancelledPreviewLeavesTheSectionViewAsAFreshStartShowsIt() {
        // A fresh start with the face open, its repaints done.
        WindowFixture f;
        QVERIFY(f.Shown());
        f.host.QueueFileDialogAnswer(kSample);
        f.window.Command(ids::kOpenImage);
        // The image is taken once the paint count is back at 0; before that, a repaint could still
        // change it.
        QTRY_COMPARE(f.dlg->m_nPaintCount, 0);
        const QImage fresh = f.window.SideSectionView()->Image();
        const auto lastRow = [](const QImage& image) {
            return image.copy(0, image.height() - 1, image.width(), 1);
        };

        LandmarkModelLoader loader("/nonexistent/model.dat");
        {
            FaceShapeDialog dialog(*f.dlg, loader);
            dialog.show();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.Finding(), kLoadDeadlineMs);
            // The preview draws other points on the last row, which the
            // view's own routine never clears.
            QVERIFY(lastRow(f.window.SideSectionView()->Image()) != lastRow(fresh));
            dialog.reject();
        }
        QTRY_COMPARE(f.dlg->m_nPaintCount, 0);
        QCOMPARE(f.window.SideSectionView()->Image(), fresh);
    }

    // While the dialog is open the 3D view must answer and the rest must not. Each blocked control
    // is tried, and the turn button and edit menu are checked again after closing, to show that
    // the dialog was what held them.
    void theReliefTurnsWhileTheDialogIsOpenAndEverythingElseWaits() {
        WindowFixture f;
        QVERIFY(f.Shown());
        ReliefHistory history(*f.dlg);
        HistoryActions actions(history);
        ReliefWindow solid(*f.dlg, &f.window);
        actions.AddTo(solid.EditMenu());
        solid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&solid));
        f.host.QueueFileDialogAnswer(kSample);
        f.window.Command(ids::kOpenImage);
        LandmarkModelLoader noModel("/nonexistent/model.dat");
        // Gives Ctrl+Z something to undo later; with an empty history the key would change nothing
        // even if it got through.
        FaceShapeDialog(*f.dlg, noModel).accept();  // one step to undo

        // The item returns at once: the dialog does not block.
        solid.EditMenu()->actions().last()->trigger();
        // The menu item hands back no pointer, so the dialog is looked up as a child of the 3D
        // window.
        auto* dialog = solid.findChild<FaceShapeDialog*>();
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));

        // A drag on the 3D view turns the relief.
        QWidget* view = solid.View();
        const QImage before = view->grab().toImage();
        const QPoint middle = view->rect().center();
        QTest::mousePress(view, Qt::LeftButton, {}, middle);
        QTest::mouseMove(view, middle + QPoint(80, 30));
        QTest::mouseRelease(view, Qt::LeftButton, {}, middle + QPoint(80, 30));
        // Retried, because the view may repaint later than the mouse events arrive.
        QTRY_VERIFY(view->grab().toImage() != before);

        // The main window's buttons, the 3D window's edit menu and its keys wait.
        QTest::mouseClick(f.window.Button(ids::kTurnLeft5), Qt::LeftButton);
        QCOMPARE(f.dlg->Relief().angleH, 0);
        QVERIFY(!solid.EditMenu()->menuAction()->isEnabled());
        // Shortcuts need an active window, so the key press would prove nothing without this.
        QApplication::setActiveWindow(&solid);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);  // undo
        // The step is still there to undo, so the key had no effect.
        QCOMPARE(history.NextUndo(), std::optional<StepKind>(StepKind::Face));
        QVERIFY(dialog->isVisible());

        // Closed, everything answers again.
        dialog->reject();
        // Closing does not have to delete the dialog at once, so the event loop runs until the
        // child is gone.
        QTRY_VERIFY(solid.findChild<FaceShapeDialog*>() == nullptr);
        QVERIFY(solid.EditMenu()->menuAction()->isEnabled());
        QTest::mouseClick(f.window.Button(ids::kTurnLeft5), Qt::LeftButton);
        QVERIFY(f.dlg->Relief().angleH != 0);
    }

    void aFailureInTheDialogClosesItAndPutsTheReliefBack() {
        // An observer that runs out of memory at the first preview once armed.
        struct FailsOnce : ReliefObserver {
            bool armed = false;
            void ReliefChanged(ReliefChange change) override {
                // Stays quiet until armed, and disarms itself before it throws, so a preview sent
                // while the relief is being put back does not fail again.
                if (!armed || change != ReliefChange::Previewed) return;
                armed = false;
                throw std::bad_alloc();
            }
        } failing;
        LoadedWindow loaded;
        LandmarkModelLoader loader("/nonexistent/model.dat");
        // On the heap because WA_DeleteOnClose deletes it; a dialog on the stack would be
        // destroyed twice. The QPointer turns null at that moment and is how the case sees it.
        auto* dialog = new FaceShapeDialog(*loaded.w.dlg, loader);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<FaceShapeDialog> alive(dialog);
        dialog->show();
        QVERIFY(!loaded.Unchanged());  // the average face shows
        loaded.w.dlg->AddObserver(failing);
        // Armed after show(), so the failure strikes on a marker move and not while the dialog is
        // opening.
        failing.armed = true;
        QString told;
        // Must be armed before the key press, because the message box opens and is answered before
        // keyClick() returns.
        WhenModalShown([&told](QWidget* shown) {
            if (auto* box = qobject_cast<QMessageBox*>(shown)) {
                told = box->text();
                box->accept();
            }
        });
        QTest::keyClick(dialog->PictureView(), Qt::Key_Left);  // a marker nudged: a preview
        loaded.w.dlg->RemoveObserver(failing);
        QCOMPARE(told, QStringLiteral("メモリが足りません。"));
        QTRY_VERIFY(alive.isNull());
        // The same outcome as Cancel: the old depths bit for bit, and no step in the history.
        QVERIFY(loaded.Unchanged());
        QVERIFY(!loaded.history.NextUndo().has_value());
    }

private:
    TestSettings settings_;
};

QTEST_MAIN(FaceShapeDialogTest)
#include "face_shape_dialog_test.moc"
