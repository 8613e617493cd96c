/*
 * Connects a relief document, the view controls and a renderer into one 3D view. User actions and
 * document notifications only update the controls or mark derived colours as outdated, then notify
 * the listeners; Render later fetches the relief and works out what the chosen colour mode needs.
 * The view is registered as an observer from construction to destruction, so the document must
 * outlive it.
 */
#include "glue/solid_view.h"

#include "mesh/photo_colours.h"
#include "paint/surface_painting.h"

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
    // "face1.bmp - Vornel" has 18 characters, so the cut is at 12 and "face1.bmp - " stays in
    // front. For "Vornel" alone the cut is 0. A title with another ending is kept whole.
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

void SolidView::SetPainting(const PaintOptions& options, double widthMm) {
    painting_ = options;
    paintingWidthMm_ = widthMm;
    paintingStale_ = true;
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
    // Must come first: PaintTriangles reads the renderer's mesh, which has to match the current
    // relief.
    renderer_.Follow(dlg_.Relief());
    // The mark stays set while another mode is shown, so the painting is made once on the return
    // to filaments.
    if (colours_ == ColourMode::Filaments && paintingStale_) PaintTriangles();
    if (colours_ == ColourMode::Own) {
        const PersonColours* own = Own();
        renderer_.SetPointColours(own ? own->colours : std::vector<Rgb8>());
    }
    renderer_.Render(Settings(width, height));
    return renderer_;
}

void SolidView::ReliefChanged(ReliefChange /*change*/) {
    paintingStale_ = true;
    own_.reset();  // looked up again (by the photograph's pixels) when next drawn
    Changed();
}

void SolidView::AnglesChanged() {
    const ReliefView relief = dlg_.Relief();
    // Listeners hear of a turn only when the controls report that it concerns this view.
    if (controls_.MainTurned(relief.angleH, relief.angleV)) Changed();
}

void SolidView::PaintTriangles() {
    // Painted as the 3MF paints its surface: the mesh is in points, the
    // islands' size in millimetres at the export's width.
    const ReliefMesh& mesh = renderer_.Mesh();
    const std::vector<Rgb8> photo = PhotoColours(dlg_.Relief());
    // Points are spaced over columns - 1 gaps: 201 columns at 100 mm give 0.5 mm per point. A
    // single column has no gap, and the 1.0 avoids dividing by zero.
    const double mmPerPoint = mesh.columns > 1 ? paintingWidthMm_ / (mesh.columns - 1) : 1.0;
    const SurfaceToPaint surface{mesh.positions, mesh.triangles, 1.0, mmPerPoint};
    const PersonColours* own = painting_.paintFrom == PaintSource::Own ? Own() : nullptr;
    const PaintedSurface painted =
        own ? PaintSurface(surface, mesh.columns, mesh.rows, photo, painting_,
                           OwnColours{own->colours, own->regions})
            : PaintSurface(surface, mesh.columns, mesh.rows, photo, painting_);
    std::vector<Rgb8> colours(painted.filaments.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::size_t filament = painted.filaments[i];
        // An index beyond the palette leaves the triangle its default colour instead of reading
        // past the end.
        if (filament < painted.palette.colours.size())
            colours[i] = painted.palette.colours[filament];
    }
    renderer_.SetTriangleColours(std::move(colours));
    // Cleared last, so a painting that throws is tried again at the next Render.
    paintingStale_ = false;
}

// A no-face reading also fills own_, so it is not looked up again for each frame. The pointer
// reaches into that reading and must not be kept past the next ReliefChanged, which lets go of it.
const PersonColours* SolidView::Own() {
    if (!own_) own_ = PersonColoursCache::Shared().Of(dlg_.Relief());
    return own_->own ? &*own_->own : nullptr;
}

void SolidView::Changed() { listeners_.Notify(); }
