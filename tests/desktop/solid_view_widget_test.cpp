// The 3D view's redraw under the action guard: a drawing that fails is told
// once, not at every redraw that fails again, and the view keeps showing its
// last whole picture; after a drawing succeeds, the next failure is told.
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

#include "desktop/solid_view_widget.h"
#include "glue/solid_view.h"
#include "tests/desktop/window_fixture.h"
#include "ui/control_ids.h"

namespace {

constexpr char kFailure[] = "the drawing failed on purpose";

// Counts the message boxes shown and closes each as soon as it is up.
class BoxCounter : public QObject {
public:
    BoxCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~BoxCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    int count = 0;
    QString lastText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box == nullptr || event->type() != QEvent::Show) return false;
        ++count;
        lastText = box->text();
        QTimer::singleShot(0, box, &QMessageBox::accept);
        return false;
    }
};

QImage Shown(SolidViewWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB888);
}

}  // namespace

class SolidViewWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void init() { deadline_.Start(); }
    void cleanup() { QVERIFY2(deadline_.Stop(), "a message box was still open at the deadline"); }

    void aFailedRedrawIsToldOnceAndTheLastPictureStays() {
        WindowFixture f;
        f.host.QueueFileDialogAnswer(VORNEL_SOURCE_DIR "/samples/face-101x117.bmp");
        f.window.MenuItem(ids::kOpenImage)->trigger();
        SolidView view(*f.dlg);
        bool failing = false;
        SolidViewWidget widget(view, nullptr, [&](int width, int height) -> const ReliefRenderer& {
            if (failing) throw std::runtime_error(kFailure);
            return view.Render(width, height);
        });
        widget.resize(200, 160);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        BoxCounter boxes;

        widget.Redraw();
        const QImage drawn = widget.Image().copy();
        QCOMPARE(drawn.size(), QSize(200, 160));
        QCOMPARE(boxes.count, 0);

        failing = true;
        widget.Redraw();
        QCOMPARE(boxes.count, 1);
        QVERIFY(boxes.lastText.contains(QString::fromLatin1(kFailure)));
        QCOMPARE(widget.Image(), drawn);
        QCOMPARE(Shown(widget), drawn);
        // Failing again, also at a new size (a resize redraws): not told again,
        // and still the last whole picture.
        widget.Redraw();
        widget.resize(240, 180);
        QCOMPARE(boxes.count, 1);
        QCOMPARE(widget.Image(), drawn);

        failing = false;
        widget.Redraw();
        QCOMPARE(widget.Image().size(), QSize(240, 180));
        failing = true;
        widget.Redraw();
        QCOMPARE(boxes.count, 2);
        QCOMPARE(widget.Image().size(), QSize(240, 180));
    }

private:
    CaseDeadline deadline_;
};

QTEST_MAIN(SolidViewWidgetTest)
#include "solid_view_widget_test.moc"
