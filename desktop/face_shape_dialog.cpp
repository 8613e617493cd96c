/*
 * Lets the user fit six key points to the picture of a relief and previews the resulting shape in
 * the document. Mouse, keys and controls all change one session object, each through Guarded and
 * followed by Changed, which refreshes the message, the OK button and the markers. A timer polls
 * the model loader, and once the model is ready the face search runs by itself unless a marker was
 * moved first. OK accepts the session and Cancel cancels it. After a failure the dialog refuses
 * further changes, restores the depths it read at the start and closes.
 */
#include "desktop/face_shape_dialog.h"

#include <cstring>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "desktop/action_guard.h"
#include "desktop/program_settings.h"
#include "face/landmark_model_loader.h"
#include "glue/face_shape_step.h"
#include "model/face_model.h"

namespace {

constexpr char kTitle[] = "顔の形を付ける";
constexpr char kFindText[] = "自動で見つける(&F)";
constexpr char kDepthText[] = "奥行き(&D):";
constexpr char kDepthKey[] = "faceShape/depth";
constexpr char kOutlineText[] = "輪郭(&O):";
constexpr char kOutlineKey[] = "faceShape/outline";
// The combo box index is cast straight to ReliefOutline and back, so a new outline needs its name
// at the same position here.
constexpr char kOutlineNames[2][16] = {"人物", "楕円"};  // in ReliefOutline's order
constexpr char kDetailText[] = "写真の凹凸(&T):";
constexpr char kDetailKey[] = "faceShape/detail";
constexpr int kDetailSteps = 100;  // the slider's 0 ... 100 is the detail's 0 ... 1
// Indexed like the session's Points(), so the order must match the key points.
constexpr char kLabels[kKeyPointCount][16] = {"目", "目", "鼻先", "口", "口", "あご"};
constexpr double kDepthStep = 0.05;
constexpr int kPollMs = 50;
// How near (in bitmap pixels) a press must be to take a marker.
constexpr double kGrabRadius = 3.0;
// Smaller than the grab distance, which is 3 bitmap pixels * kZoom 4 = 12 screen pixels, so a
// press just outside the ring still takes the marker.
constexpr int kMarkerRadius = 5;  // on screen
constexpr double kNudgePixels = 1.0;
constexpr double kFineNudgePixels = 0.25;  // with Shift

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// The enlarged bitmap with the markers; turns mouse and keys into session calls.
class FaceShapeDialog::MarkerView : public QWidget {
public:
    MarkerView(FaceShapeDialog& dialog, QImage picture)
        : QWidget(&dialog), dialog_(dialog), picture_(std::move(picture)) {
        setFixedSize(picture_.size() * kZoom);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::CrossCursor);
    }

    // Whole coordinates mean pixel centres, hence the half pixel: bitmap point (10, 20) lands at
    // (10.5 * 4, 20.5 * 4) = (42, 82), the middle of its enlarged square. PictureAt is the
    // inverse, 42 / 4 - 0.5 = 10, and the two must change together or markers would jump when
    // grabbed.
    QPoint Place(BitmapPoint p) const {
        return QPoint(static_cast<int>(std::lround((p.x + 0.5) * kZoom)),
                      static_cast<int>(std::lround((p.y + 0.5) * kZoom)));
    }
    BitmapPoint PictureAt(QPointF place) const {
        return {place.x() / kZoom - 0.5, place.y() / kZoom - 0.5};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), picture_);
        painter.setRenderHint(QPainter::Antialiasing);
        const FaceShapeSession& session = dialog_.session_;
        for (int i = 0; i < kKeyPointCount; ++i) {
            const bool selected = i == session.Selected();
            const QPoint at = Place(session.Points()[i]);
            painter.setPen(QPen(selected ? Qt::yellow : Qt::white, selected ? 3 : 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, kMarkerRadius, kMarkerRadius);
            // The black outer ring, and the black copy of the label one pixel off, keep the marker
            // readable on bright parts of the picture.
            painter.setPen(QPen(Qt::black, 1));
            painter.drawEllipse(at, kMarkerRadius + 2, kMarkerRadius + 2);
            const QString label = Text(kLabels[i]);
            const QPoint textAt = at + QPoint(kMarkerRadius + 3, -kMarkerRadius - 1);
            painter.setPen(Qt::black);
            painter.drawText(textAt + QPoint(1, 1), label);
            painter.setPen(selected ? Qt::yellow : Qt::white);
            painter.drawText(textAt, label);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        const BitmapPoint at = PictureAt(event->position());
        dragged_ = dialog_.session_.MarkerAt(at, kGrabRadius);
        if (dragged_) {
            // The marker keeps its offset from the pointer while dragged.
            const BitmapPoint marker = dialog_.session_.Points()[*dragged_];
            // For example, a marker at x 10 pressed at x 11.5 gives an offset of -1.5; with the
            // pointer moved to 20 the marker goes to 18.5, so it does not snap to the pointer.
            grabOffset_ = {marker.x - at.x, marker.y - at.y};
            dialog_.session_.Select(*dragged_);
            update();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!dragged_) return;
        const BitmapPoint at = PictureAt(event->position());
        const int dragged = *dragged_;
        dialog_.Guarded([&] {
            dialog_.session_.MoveTo(dragged, {at.x + grabOffset_.x, at.y + grabOffset_.y});
            dialog_.moved_ = true;
            dialog_.Changed();
        });
    }
    void mouseReleaseEvent(QMouseEvent*) override { dragged_.reset(); }

    void keyPressEvent(QKeyEvent* event) override {
        // At zoom 4 a plain arrow key moves the marker 4 screen pixels, and with Shift 1 screen
        // pixel.
        const double step =
            event->modifiers() & Qt::ShiftModifier ? kFineNudgePixels : kNudgePixels;
        double dx = 0, dy = 0;
        switch (event->key()) {
            case Qt::Key_Left: dx = -step; break;
            case Qt::Key_Right: dx = step; break;
            case Qt::Key_Up: dy = -step; break;
            case Qt::Key_Down: dy = step; break;
            // Other keys go on to the base class, which passes them up to the dialog, so Enter and
            // Escape still work there.
            default: QWidget::keyPressEvent(event); return;
        }
        dialog_.Guarded([&] {
            dialog_.session_.Nudge(dx, dy);
            dialog_.moved_ = true;
            dialog_.Changed();
        });
    }
    // Tab picks the next marker while the picture has the keyboard.
    bool focusNextPrevChild(bool next) override {
        // Only Shift+Tab leaves the picture by keyboard; forward Tab is used up by the markers,
        // and returning true tells Qt that the focus change is done.
        if (!next) return QWidget::focusNextPrevChild(next);
        dialog_.session_.SelectNext();
        update();
        return true;
    }

private:
    FaceShapeDialog& dialog_;
    QImage picture_;
    // Empty while no marker is held, which makes mouse moves do nothing.
    std::optional<int> dragged_;
    BitmapPoint grabOffset_;
};

namespace {

// The relief's photograph (its colours when it has none), top row first.
QImage ImageOf(const ReliefView& relief) {
    QImage image(relief.width, relief.height, QImage::Format_RGB32);
    const auto& pixels = relief.photo.empty() ? relief.colors : relief.photo;
    for (int row = 0; row < relief.height; ++row)
        for (int column = 0; column < relief.width; ++column) {
            const std::uint8_t* rgb =
                pixels[face_model::IndexOf(column, row, relief.width, relief.height)];
            image.setPixel(column, row, qRgb(rgb[0], rgb[1], rgb[2]));
        }
    return image;
}

// A value that is absent or does not read as a number gives the fallback; one outside the range is
// pulled to the nearest end, so edited settings cannot push the session past its limits.
double Remembered(const char* key, double fallback, double least, double most) {
    bool ok = false;
    const double value = ProgramSettings().value(QString::fromUtf8(key), fallback).toDouble(&ok);
    return ok ? std::clamp(value, least, most) : fallback;
}

FaceShapeSettings RememberedSettings() {
    FaceShapeSettings settings;
    settings.depthRatio = Remembered(kDepthKey, kDefaultDepthRatio, kMinDepthRatio, kMaxDepthRatio);
    // Stored as a word, not as the enum's number; anything but "oval", a missing entry included,
    // means the person's outline.
    settings.outline =
        ProgramSettings().value(QString::fromUtf8(kOutlineKey)).toString() == QStringLiteral("oval")
            ? ReliefOutline::Oval
            : ReliefOutline::Person;
    settings.detail = Remembered(kDetailKey, kDefaultDetail, kMinDetail, kMaxDetail);
    return settings;
}

}  // namespace

// original_ is declared before session_ and so is initialised first: the depths are read before
// the session or a search can preview anything.
FaceShapeDialog::FaceShapeDialog(ReliefDocument& document, LandmarkModelLoader& loader,
                                 QWidget* parent)
    : QDialog(parent),
      original_(DepthsOf(document)),
      session_(document, RememberedSettings()),
      loader_(loader) {
    setWindowTitle(Text(kTitle));
    view_ = new MarkerView(*this, ImageOf(document.Relief()));

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    find_ = new QPushButton(Text(kFindText), this);
    connect(find_, &QPushButton::clicked, this, [this] {
        // An explicit search may replace markers placed by hand.
        moved_ = false;
        Guarded([this] { FindFace(); });
    });

    auto* depthLabel = new QLabel(Text(kDepthText), this);
    depth_ = new QDoubleSpinBox(this);
    depth_->setRange(kMinDepthRatio, kMaxDepthRatio);
    depth_->setSingleStep(kDepthStep);
    depth_->setDecimals(2);
    // Each control gets its starting value before its signal is connected. Otherwise the signal
    // would run Changed now, while ok_ is still null.
    depth_->setValue(session_.DepthRatio());
    depthLabel->setBuddy(depth_);
    connect(depth_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        Guarded([&] {
            session_.SetDepthRatio(value);
            Changed();
        });
    });

    auto* outlineLabel = new QLabel(Text(kOutlineText), this);
    outline_ = new QComboBox(this);
    for (const char* name : kOutlineNames) outline_->addItem(Text(name));
    outline_->setCurrentIndex(static_cast<int>(session_.Settings().outline));
    outlineLabel->setBuddy(outline_);
    connect(outline_, &QComboBox::currentIndexChanged, this, [this](int index) {
        Guarded([&] {
            session_.SetOutline(static_cast<ReliefOutline>(index));
            Changed();
        });
    });

    auto* detailLabel = new QLabel(Text(kDetailText), this);
    detail_ = new QSlider(Qt::Horizontal, this);
    detail_->setRange(0, kDetailSteps);
    // Rounded, not cut off: 0.29 * 100 comes out just below 29 in floating point, and a plain cast
    // would move the slider to 28.
    detail_->setValue(static_cast<int>(std::lround(session_.Settings().detail * kDetailSteps)));
    detailLabel->setBuddy(detail_);
    connect(detail_, &QSlider::valueChanged, this, [this](int value) {
        Guarded([&] {
            session_.SetDetail(static_cast<double>(value) / kDetailSteps);
            Changed();
        });
    });

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FaceShapeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FaceShapeDialog::reject);

    auto* controls = new QHBoxLayout;
    controls->addWidget(find_);
    controls->addStretch();
    controls->addWidget(depthLabel);
    controls->addWidget(depth_);
    auto* photoControls = new QHBoxLayout;
    photoControls->addWidget(outlineLabel);
    photoControls->addWidget(outline_);
    photoControls->addStretch();
    photoControls->addWidget(detailLabel);
    photoControls->addWidget(detail_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 0, Qt::AlignHCenter);
    layout->addWidget(status_);
    layout->addLayout(controls);
    layout->addLayout(photoControls);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());

    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &FaceShapeDialog::WaitForModel);
    // This stays at the end of the constructor, because WaitForModel uses the controls, the status
    // label and the timer. If the model is ready already, the search runs right here, and a
    // failure then ends the dialog before the caller has shown it; the caller has to ask Failed().
    loader_.Start();
    WaitForModel();
    view_->setFocus();
}

FaceShapeDialog::~FaceShapeDialog() = default;

QWidget* FaceShapeDialog::PictureView() const { return view_; }

// In the picture view's own coordinates, not the dialog's. The index is not checked and must be
// below kKeyPointCount.
QPoint FaceShapeDialog::MarkerPlace(int index) const {
    return view_->Place(session_.Points()[index]);
}

// Runs once from the constructor and then on each timer tick until the loader is ready. While
// loading, and for good when the model has a problem, the search button is gray, but markers can
// still be placed by hand.
void FaceShapeDialog::WaitForModel() {
    finding_ = !loader_.Ready();
    if (finding_) {
        found_ = Text(face_texts::kFinding);
        ShowStatus();
        find_->setEnabled(false);
        poll_->start();
        return;
    }
    poll_->stop();
    if (loader_.Problem()) {
        const bool missing = loader_.Problem()->Problem() == ModelProblem::Missing;
        const QString reason = Text(missing ? face_texts::kNoModel : face_texts::kDamagedModel) +
                               Text("。") + Text(face_texts::kPlaceByHand);
        found_ = reason;
        ShowStatus();
        find_->setEnabled(false);
        find_->setToolTip(reason);
        return;
    }
    find_->setEnabled(true);
    // The timer was stopped above, so this automatic search happens at most once.
    if (!moved_) Guarded([this] { FindFace(); });
}

// Reached only after the loader reported ready: the button is gray until then. Without a finder
// nothing changes.
void FaceShapeDialog::FindFace() {
    LandmarkFinder* finder = loader_.Wait();
    if (finder == nullptr) return;
    const std::optional<FoundFace> found = finder->Find(session_.Document().Relief());
    // An empty result is handed over too, so the session also learns that no face was found.
    session_.UseFace(found);
    found_ = !found ? Text(face_texts::kNoFace) + Text("。") + Text(face_texts::kPlaceByHand)
             : found->person
                 ? Text(face_texts::kFound)
                 : Text(face_texts::kFound) + Text("\n") + Text(face_texts::kMeanFaceUsed);
    Changed();
}

// found_ is kept apart from the label, so the search result comes back after a problem message,
// and the line about the oval comes and goes with the session's state.
void FaceShapeDialog::ShowStatus() {
    status_->setText(session_.OvalInstead()
                         ? found_ + Text("\n") + Text(face_texts::kOvalUsed) + Text("。")
                         : found_);
}

// Has to follow every session change made here, since the session's problem is read anew only at
// this point.
void FaceShapeDialog::Changed() {
    // Markers that make no face: said in red, and no OK until they do.
    const std::optional<std::string>& problem = session_.Problem();
    ok_->setEnabled(!problem);
    if (problem) {
        status_->setStyleSheet(QStringLiteral("color: red;"));
        status_->setText(QString::fromStdString(*problem));
    } else {
        // Cleared only when leaving the red state, so ordinary drag steps do not restyle the
        // label.
        if (!status_->styleSheet().isEmpty()) status_->setStyleSheet({});
        ShowStatus();
    }
    view_->update();
}

void FaceShapeDialog::accept() {
    if (failed_ || session_.Problem()) return;  // OK is grayed then; Enter does nothing either
    poll_->stop();
    const FaceShapeSettings& settings = session_.Settings();
    // The three settings are written before the session accepts, while the session still holds
    // them; Cancel leaves the remembered values alone.
    ProgramSettings().setValue(QString::fromUtf8(kDepthKey), settings.depthRatio);
    ProgramSettings().setValue(QString::fromUtf8(kOutlineKey),
                               settings.outline == ReliefOutline::Oval ? QStringLiteral("oval")
                                                                       : QStringLiteral("person"));
    ProgramSettings().setValue(QString::fromUtf8(kDetailKey), settings.detail);
    // On false, Fail() has already closed the dialog as rejected, so it must not be accepted on
    // top of that.
    if (Guarded([this] { session_.Accept(); })) QDialog::accept();
}

// Escape and the window's close button arrive here as well, so those ways out also cancel the
// session.
void FaceShapeDialog::reject() {
    if (failed_) return;
    poll_->stop();
    if (Guarded([this] { session_.Cancel(); })) QDialog::reject();
}

// False means that the dialog has failed, now or earlier, and is closed or closing; the caller
// must not carry on. After a failure no further change is run.
bool FaceShapeDialog::Guarded(const std::function<void()>& change) {
    if (failed_) return false;
    if (RunGuarded(this, change)) return true;
    Fail();
    return false;
}

void FaceShapeDialog::Fail() {
    // Set before anything else, so that signals or keys arriving during the steps below are turned
    // away by Guarded, accept and reject.
    failed_ = true;
    poll_->stop();
    // The session ends first, so that nothing of it runs later; the depths
    // then go back whatever state the failure left the session in.
    RunGuarded(this, [this] { session_.Cancel(); });
    // Calls RunGuarded directly, as Guarded refuses to run once failed_ is set. It is a separate
    // call from the cancelling, so the depths are put back even if that throws.
    RunGuarded(this, [this] { PutBack(session_.Document(), original_); });
    // done() rather than reject(), which returns at once after a failure. It also emits finished,
    // on which the opener releases its input lock.
    QDialog::done(QDialog::Rejected);
}

// One value per point, in the relief's order; a point's depth is its x. PutBack expects the same
// order.
std::vector<float> FaceShapeDialog::DepthsOf(const ReliefDocument& document) {
    std::vector<float> depths;
    const ReliefView relief = document.Relief();
    depths.reserve(relief.points.size());
    for (const FacePoint& point : relief.points) depths.push_back(point.x);
    return depths;
}

void FaceShapeDialog::PutBack(ReliefDocument& document, const std::vector<float>& depths) {
    const std::vector<float> now = DepthsOf(document);
    // The sizes are compared first, so memcmp never reads past the shorter list. It compares bits,
    // not numbers: 0.0 and -0.0 count as different, while an unchanged NaN counts as equal. When
    // nothing differs, the document is not touched and no change is announced.
    if (now.size() != depths.size() ||
        std::memcmp(now.data(), depths.data(), now.size() * sizeof(float)) != 0)
        document.ApplyDepths(depths, ReliefChange::Previewed);
}
