#include "render/view_controls.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFullTurn = 360.0;

// Own turns stay within half a turn either way, however long one drags.
double Wrapped(double degrees) { return std::remainder(degrees, kFullTurn); }

}  // namespace

bool ViewControls::MainTurned(int angleH, int angleV) {
    if (!following_ || (turnH_ == angleH && turnV_ == angleV)) return false;
    turnH_ = angleH;
    turnV_ = angleV;
    return true;
}

void ViewControls::SetFollowing(bool on, int mainAngleH, int mainAngleV) {
    following_ = on;
    MainTurned(mainAngleH, mainAngleV);
}

void ViewControls::Drag(int dx, int dy) {
    // Moving the pointer right turns the front toward the right, as the
    // right-turn button of the main window does; down tilts it downward.
    TurnBy(-dx * kDegreesPerPixel, dy * kDegreesPerPixel);
}

void ViewControls::Step(Arrow arrow) {
    switch (arrow) {
        case Arrow::Left: TurnBy(kKeyStepDegrees, 0.0); break;
        case Arrow::Right: TurnBy(-kKeyStepDegrees, 0.0); break;
        case Arrow::Up: TurnBy(0.0, -kKeyStepDegrees); break;
        case Arrow::Down: TurnBy(0.0, kKeyStepDegrees); break;
    }
}

void ViewControls::Wheel(int angleDelta) {
    const double notches = static_cast<double>(angleDelta) / kWheelNotch;
    zoom_ = std::clamp(zoom_ * std::pow(kZoomPerNotch, notches), kMinZoom, kMaxZoom);
}

void ViewControls::ReturnToFront() {
    following_ = false;
    turnH_ = 0.0;
    turnV_ = 0.0;
    zoom_ = 1.0;
}

void ViewControls::SetTurn(double angleH, double angleV) {
    following_ = false;
    turnH_ = angleH;
    turnV_ = angleV;
}

void ViewControls::TurnBy(double dh, double dv) {
    following_ = false;
    turnH_ = Wrapped(turnH_ + dh);
    turnV_ = Wrapped(turnV_ + dv);
}
