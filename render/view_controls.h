#pragma once

// How the 3D view is turned and zoomed by the mouse and the keys, and whether
// it follows the main window's turn. Turning in the 3D view itself (drag,
// arrow keys, return to the front) stops the following; switching it on again
// takes the main window's turn at once.
class ViewControls {
public:
    static constexpr double kDegreesPerPixel = 0.5;
    static constexpr double kKeyStepDegrees = 5.0;
    static constexpr int kWheelNotch = 120;  // angle delta of one wheel notch
    static constexpr double kZoomPerNotch = 1.2;
    static constexpr double kMinZoom = 0.25;
    static constexpr double kMaxZoom = 16.0;

    enum class Arrow { Left, Right, Up, Down };

    double TurnH() const { return turnH_; }
    double TurnV() const { return turnV_; }
    double Zoom() const { return zoom_; }
    bool Following() const { return following_; }

    // The main window turned; taken over while following. Returns whether the view changed.
    bool MainTurned(int angleH, int angleV);
    // On: the main window's turn is taken at once.
    void SetFollowing(bool on, int mainAngleH, int mainAngleV);
    // A drag by this many pixels (right, down): the surface moves with the pointer.
    void Drag(int dx, int dy);
    // The arrow keys turn as the main window's 5-degree buttons do.
    void Step(Arrow arrow);
    // The wheel: forward zooms in.
    void Wheel(int angleDelta);
    // Straight on, at the size that fits.
    void ReturnToFront();
    // A turn given outright (vornel-cli).
    void SetTurn(double angleH, double angleV);

private:
    void TurnBy(double dh, double dv);

    double turnH_ = 0.0;
    double turnV_ = 0.0;
    double zoom_ = 1.0;
    bool following_ = true;
};
