#include "glue/face_shape_session.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "face/face_order.h"
#include "glue/face_shape_step.h"

namespace {

// A marker keeps this far inside the bitmap's edge (a pixel's half).
constexpr double kPixelHalf = 0.5;
// The eyes' markers may not come closer than a fit needs.
constexpr double kLeastEyeDistance = 2.0;

}  // namespace

FaceShapeSession::FaceShapeSession(ReliefDocument& document, const FaceShapeSettings& settings)
    : document_(document), settings_(settings) {
    settings_.depthRatio = std::clamp(settings_.depthRatio, kMinDepthRatio, kMaxDepthRatio);
    settings_.detail = std::clamp(settings_.detail, kMinDetail, kMaxDetail);
    const ReliefView relief = document_.Relief();
    picture_ = PictureOf(relief);
    width_ = relief.width;
    height_ = relief.height;
    original_.reserve(relief.points.size());
    for (const FacePoint& point : relief.points) original_.push_back(point.x);
    guide_.keys = AverageKeyPoints(width_, height_);
    Preview();
}

FaceShapeSession::~FaceShapeSession() {
    if (!ended_) Cancel();
}

void FaceShapeSession::UseFace(const std::optional<FoundFace>& found) {
    if (found) {
        guide_ = found->Guide();
    } else {
        guide_ = {};
        guide_.keys = AverageKeyPoints(width_, height_);
    }
    followsFace_ = found.has_value();
    photo_.reading.reset();  // read anew for the face found
    outlineRead_ = false;    // the outline follows the face found anew
    Preview();
}

void FaceShapeSession::Select(int index) {
    if (index >= 0 && index < kKeyPointCount) selected_ = index;
}

void FaceShapeSession::SelectNext() { selected_ = (selected_ + 1) % kKeyPointCount; }

std::optional<int> FaceShapeSession::MarkerAt(BitmapPoint p, double radius) const {
    std::optional<int> nearest;
    double best = radius;
    for (int i = 0; i < kKeyPointCount; ++i) {
        const double d = std::hypot(guide_.keys[i].x - p.x, guide_.keys[i].y - p.y);
        if (d <= best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

void FaceShapeSession::MoveTo(int index, BitmapPoint p) {
    if (index < 0 || index >= kKeyPointCount || ended_) return;
    KeyPoints moved = guide_.keys;
    moved[index] = {std::clamp(p.x, -kPixelHalf, width_ - kPixelHalf),
                    std::clamp(p.y, -kPixelHalf, height_ - kPixelHalf)};
    // Eyes on top of each other make no face: the move is not taken.
    if (EyeDistance(moved) < kLeastEyeDistance || moved == guide_.keys) return;
    guide_.keys = moved;
    guide_.landmarks.reset();
    followsFace_ = false;
    selected_ = index;
    Preview();
}

void FaceShapeSession::Nudge(double dx, double dy) {
    const BitmapPoint& p = guide_.keys[selected_];
    MoveTo(selected_, {p.x + dx, p.y + dy});
}

void FaceShapeSession::SetDepthRatio(double ratio) {
    const double kept = std::clamp(ratio, kMinDepthRatio, kMaxDepthRatio);
    if (kept == settings_.depthRatio || ended_) return;
    settings_.depthRatio = kept;
    Preview();
}

void FaceShapeSession::SetOutline(ReliefOutline outline) {
    if (outline == settings_.outline || ended_) return;
    settings_.outline = outline;
    Preview();
}

void FaceShapeSession::SetDetail(double detail) {
    const double kept = std::clamp(detail, kMinDetail, kMaxDetail);
    if (kept == settings_.detail || ended_) return;
    settings_.detail = kept;
    Preview();
}

bool FaceShapeSession::OvalInstead() const {
    return settings_.outline == ReliefOutline::Person && outlineRead_ && !person_;
}

std::vector<float> FaceShapeSession::Depths() {
    if (settings_.outline == ReliefOutline::Person && !outlineRead_) {
        person_ = ReadPhoto(picture_, guide_, ReliefOutline::Person, 0).person;
        outlineRead_ = true;
    }
    // The photograph's detail is read once for the face found, and carried
    // with its mesh as markers move.
    if (settings_.detail > 0 && !photo_.reading) {
        const PhotoGuide read = ReadPhoto(picture_, guide_, ReliefOutline::Oval, settings_.detail);
        photo_.detail = read.detail;
        photo_.reading = read.reading;
    }
    photo_.detailAmount = settings_.detail;
    photo_.person = settings_.outline == ReliefOutline::Person ? person_ : std::nullopt;
    return FaceDepths(width_, height_, guide_, settings_.depthRatio, photo_);
}

void FaceShapeSession::Accept() {
    if (ended_) return;
    std::vector<float> shaped;
    if (problem_) return;  // no face to accept: the dialog stays open
    try {
        shaped = Depths();
    } catch (const std::invalid_argument&) {
        Cancel();  // markers on one line make no face
        return;
    }
    ended_ = true;
    // The step's "before" is the relief as it was, not the last preview.
    document_.ApplyDepths(original_, ReliefChange::Previewed);
    ApplyFaceDepths(document_, shaped);
}

void FaceShapeSession::Cancel() {
    if (ended_) return;
    ended_ = true;
    if (previewed_) document_.ApplyDepths(original_, ReliefChange::Previewed);
}

void FaceShapeSession::Preview() {
    if (ended_) return;
    try {
        document_.ApplyDepths(Depths(), ReliefChange::Previewed);
        previewed_ = true;
        problem_.reset();
    } catch (const FaceFoldError& error) {
        // The last preview stays; the markers at fault are named.
        std::string names;
        for (const int marker : error.Markers())
            names += std::string(names.empty() ? "" : "・") + face_texts::MarkerName(marker);
        problem_ = names + face_texts::kOutOfOrder;
    } catch (const std::invalid_argument&) {
        problem_ = std::string(face_texts::kNoWarp);
    }
}
