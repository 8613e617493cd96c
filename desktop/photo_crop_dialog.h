#pragma once

#include <QDialog>

#include "face/face_framing.h"
#include "photo/crop_frame.h"
#include "photo/face_preparation.h"

class CropView;
class QCheckBox;
class QLabel;

// The crop dialog: the photograph with the crop frame, beside it the face
// bitmap at its real size as the frame gives it, and the choices of free
// proportions and enlarging. The frame starts where the face framing put it
// (FrameFace); when no face was found the dialog says so. OK means Face() is
// what to save.
class PhotoCropDialog : public QDialog {
    Q_OBJECT
public:
    PhotoCropDialog(Photo photo, const FaceFraming& framing, QWidget* parent = nullptr);

    // The face bitmap as the preview shows it.
    const RgbImage& Face() const { return face_; }
    const CropFrame& Frame() const { return frame_; }
    CropView* View() const { return view_; }
    QLabel* Preview() const { return preview_; }
    // The line saying that no face was found; hidden when one was.
    QLabel* NoFaceText() const { return noFace_; }
    QCheckBox* FreeRatioBox() const { return freeRatio_; }
    QCheckBox* EnlargeBox() const { return enlarge_; }

private:
    void UpdateFace();

    Photo photo_;
    CropFrame frame_;
    RgbImage face_;
    CropView* view_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* sizeText_ = nullptr;
    QLabel* noFace_ = nullptr;
    QCheckBox* freeRatio_ = nullptr;
    QCheckBox* enlarge_ = nullptr;
};
