#include "glue/solid_view.h"

namespace {

constexpr char kProgramName[] = "Vornel";
constexpr char kViewName[] = "立体表示 - ";

}  // namespace

SolidView::SolidView(ReliefDocument& dlg) : dlg_(dlg) {
    dlg_.AddObserver(*this);
    const ReliefView relief = dlg_.Relief();
    controls_.MainTurned(relief.angleH, relief.angleV);
}

SolidView::~SolidView() { dlg_.RemoveObserver(*this); }

std::string SolidView::Title() const {
    // "face1.bmp - Vornel" or "Vornel": the view's name goes before the program's.
    const std::string& main = dlg_.Title();
    const std::string program(kProgramName);
    const std::size_t cut = main.ends_with(program) ? main.size() - program.size() : main.size();
    return main.substr(0, cut) + kViewName + program;
}

RenderSettings SolidView::Settings(int width, int height) const {
    return RenderSettings{
        controls_.TurnH(), controls_.TurnV(), controls_.Zoom(), colours_, width, height};
}

void SolidView::SetColours(ColourMode colours) {
    colours_ = colours;
    Changed();
}

void SolidView::SetFollowing(bool on) {
    const ReliefView relief = dlg_.Relief();
    controls_.SetFollowing(on, relief.angleH, relief.angleV);
    Changed();
}

void SolidView::Drag(int dx, int dy) {
    controls_.Drag(dx, dy);
    Changed();
}

void SolidView::Step(ViewControls::Arrow arrow) {
    controls_.Step(arrow);
    Changed();
}

void SolidView::Wheel(int angleDelta) {
    controls_.Wheel(angleDelta);
    Changed();
}

void SolidView::ReturnToFront() {
    controls_.ReturnToFront();
    Changed();
}

void SolidView::SetTurn(double angleH, double angleV) {
    controls_.SetTurn(angleH, angleV);
    Changed();
}

bool SolidView::HasRelief() const { return dlg_.Relief().loaded; }

const ReliefRenderer& SolidView::Render(int width, int height) {
    renderer_.Follow(dlg_.Relief());
    renderer_.Render(Settings(width, height));
    return renderer_;
}

void SolidView::ReliefChanged(ReliefChange /*change*/) { Changed(); }

void SolidView::AnglesChanged() {
    const ReliefView relief = dlg_.Relief();
    if (controls_.MainTurned(relief.angleH, relief.angleV)) Changed();
}

void SolidView::Changed() { listeners_.Notify(); }
