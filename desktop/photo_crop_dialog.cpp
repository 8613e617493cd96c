/*
 * Lets the user place a crop frame on a photograph and keeps the face bitmap that results from it.
 * A moved frame and both check boxes lead to UpdateFace, which reads frame_ and the enlarge box
 * afresh, rebuilds face_ and shows it. Face() therefore holds what the preview last showed when
 * the dialog is accepted.
 */
#include "desktop/photo_crop_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/face_model.h"
#include "photo/face_geometry.h"
#include "desktop/crop_view.h"

namespace {

constexpr char kTitle[] = "写真から顔画像を作る";
constexpr char kHint[] =
    "枠の中が顔画像になります。枠は中をドラッグして動かし、角をドラッグして大きさを変えます。";
constexpr char kNoFace[] = "顔が見つからなかったため、枠を中央に置きました。枠を顔に合わせてください。";
constexpr char kPreviewTitle[] = "顔画像（実寸）";
constexpr char kSizeText[] = "%1 × %2 ピクセル";
constexpr char kFreeRatioText[] = "縦横比を固定しない(&F)";
constexpr char kEnlargeText[] = "小さいときは拡大する(&E)";
constexpr char kOkText[] = "OK";
constexpr char kCancelText[] = "キャンセル";
constexpr int kInitialWidth = 760;
constexpr int kInitialHeight = 520;

QImage ToQImage(const RgbImage& image) {
    // The rows lie packed, so their length is passed: 5 pixels take 15 bytes, where QImage would
    // by default expect rows padded to 16. This QImage only borrows the pixels; copy() gives the
    // result its own, so it may outlive the RgbImage.
    return QImage(image.rgb.data(), image.width, image.height, 3 * image.width,
                  QImage::Format_RGB888)
        .copy();
}

}  // namespace

// The members are initialized in the order of their declaration, photo_ before frame_. The frame
// must take its size from photo_, as the parameter has been moved from by then.
PhotoCropDialog::PhotoCropDialog(Photo photo, const FaceFraming& framing, QWidget* parent)
    : QDialog(parent), photo_(std::move(photo)), frame_(photo_.size, framing.frame) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setSizeGripEnabled(true);

    view_ = new CropView(ToQImage(photo_.pixels), photo_.size, frame_, this);
    auto* hint = new QLabel(QString::fromUtf8(kHint), this);
    hint->setWordWrap(true);
    noFace_ = new QLabel(QString::fromUtf8(kNoFace), this);
    noFace_->setWordWrap(true);
    noFace_->setVisible(!framing.faceFound);

    auto* previewBox = new QGroupBox(QString::fromUtf8(kPreviewTitle), this);
    preview_ = new QLabel(previewBox);
    // Fixed at the largest face size, so the layout does not jump while the frame is dragged; a
    // smaller face sits in the top left corner.
    preview_->setFixedSize(face_model::kMaxWidth, face_model::kMaxHeight);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sizeText_ = new QLabel(previewBox);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(preview_);
    previewLayout->addWidget(sizeText_);

    freeRatio_ = new QCheckBox(QString::fromUtf8(kFreeRatioText), this);
    enlarge_ = new QCheckBox(QString::fromUtf8(kEnlargeText), this);
    auto* side = new QVBoxLayout;
    side->addWidget(previewBox);
    side->addWidget(freeRatio_);
    side->addWidget(enlarge_);
    side->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(kOkText));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(kCancelText));

    auto* left = new QVBoxLayout;
    left->addWidget(view_, 1);
    left->addWidget(hint);
    left->addWidget(noFace_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);
    resize(kInitialWidth, kInitialHeight);

    connect(view_, &CropView::frameChanged, this, &PhotoCropDialog::UpdateFace);
    connect(freeRatio_, &QCheckBox::toggled, this, [this](bool free) {
        // The frame changes its rule first, so that the redrawn view and the new face both follow
        // it.
        frame_.SetKeepsRatio(!free);
        view_->update();
        UpdateFace();
    });
    // UpdateFace takes no argument: Qt drops the signal's bool, and the box's state is read there.
    connect(enlarge_, &QCheckBox::toggled, this, &PhotoCropDialog::UpdateFace);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The signals above come only with a change; without this call, OK pressed at once would hand
    // out a face that was never made.
    UpdateFace();
}

void PhotoCropDialog::UpdateFace() {
    const PixelRect& crop = frame_.Rect();
    // The face's size follows from the crop's size alone and from whether a small crop may be
    // enlarged, not from the size of the photograph.
    const PixelSize size =
        face_geometry::FaceSizeFor({crop.width, crop.height}, enlarge_->isChecked());
    // Made from the decoded photograph each time, not from the previous face, so repeated changes
    // do not add up losses.
    face_ = PrepareFace(photo_, crop, size);
    preview_->setPixmap(QPixmap::fromImage(ToQImage(face_)));
    sizeText_->setText(QString::fromUtf8(kSizeText).arg(size.width).arg(size.height));
}
