#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>
#include <QImage>

#include "glue/face_shape_session.h"

class LandmarkModelLoader;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QPushButton;
class QTimer;
class ReliefDocument;

// "顔の形を付ける": the face bitmap enlarged with the six key points as
// labelled markers that the mouse drags and the keys nudge (arrows; Tab picks
// the next), "自動で見つける" to find them again, "奥行き" (the depth ratio),
// "輪郭" (the person's or the oval) and "写真の凹凸" (the photograph's
// detail), all three remembered, the relief shown live. OK makes one step, Cancel puts the
// relief back. The landmark model loads on its own thread while the dialog
// stays usable; the behaviour is FaceShapeSession's. Every change runs
// guarded (RunGuarded): a failure (memory, the outline, the detail, the
// landmark finder) is shown in a box, the relief is put back as it was when
// the dialog opened and the dialog closes.
class FaceShapeDialog : public QDialog {
    Q_OBJECT
public:
    // Enlargement of the bitmap on screen.
    static constexpr int kZoom = 4;

    // document: a relief must be open; its observers are told of every
    // change the dialog makes, previews included.
    FaceShapeDialog(ReliefDocument& document, LandmarkModelLoader& loader,
                    QWidget* parent = nullptr);
    ~FaceShapeDialog() override;

    const FaceShapeSession& Session() const { return session_; }
    QWidget* PictureView() const;
    QPushButton* FindButton() const { return find_; }
    QDoubleSpinBox* DepthBox() const { return depth_; }
    QComboBox* OutlineBox() const { return outline_; }
    QSlider* DetailSlider() const { return detail_; }
    QLabel* StatusLabel() const { return status_; }
    // Whether the model is still loading.
    bool Finding() const { return finding_; }
    // Whether a failure closed the dialog (already while it opened, too).
    bool Failed() const { return failed_; }

    // Screen place of a marker in the picture view.
    QPoint MarkerPlace(int index) const;

    void accept() override;
    void reject() override;

    // The relief's depths, and the depths put back where they differ.
    static std::vector<float> DepthsOf(const ReliefDocument& document);
    static void PutBack(ReliefDocument& document, const std::vector<float>& depths);

private:
    class MarkerView;

    // Runs a change; after a failure, Fail() and false.
    bool Guarded(const std::function<void()>& change);
    void Fail();

    void WaitForModel();
    void FindFace();
    void Changed();
    void ShowStatus();

    std::vector<float> original_;  // the depths when the dialog opened
    FaceShapeSession session_;
    LandmarkModelLoader& loader_;
    MarkerView* view_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* ok_ = nullptr;
    QDoubleSpinBox* depth_ = nullptr;
    QComboBox* outline_ = nullptr;
    QSlider* detail_ = nullptr;
    QLabel* status_ = nullptr;
    QString found_;  // what the last search found
    QTimer* poll_ = nullptr;
    bool finding_ = false;
    bool moved_ = false;  // the user moved a marker: a late search does not undo it
    bool failed_ = false;
};
