#pragma once

#include <functional>
#include <string>
#include <vector>

#include "glue/person_colours.h"
#include "mesh/mesh_types.h"
#include "model/listeners.h"
#include "model/relief_document.h"
#include "paint/paint_options.h"
#include "render/relief_renderer.h"
#include "render/view_controls.h"

// The 3D view of the main window's relief, without a toolkit: follows every
// change of the relief and, while asked to, the main window's turn; takes the
// 3D window's turning and colour choices; draws its picture on request. The
// desktop window and vornel-cli render both draw through it, so both show
// the same pixels. A change of the relief is only told on: the surface is
// brought up to date when a picture is next drawn, so a hidden window costs
// the relief's changes nothing.
class SolidView : public ReliefObserver {
public:
    // Registers with the window logic until destroyed.
    explicit SolidView(ReliefDocument& dlg);
    ~SolidView() override;
    SolidView(const SolidView&) = delete;
    SolidView& operator=(const SolidView&) = delete;

    // Called after every change that alters the picture or the title; any
    // number may listen.
    Listeners::Id Subscribe(std::function<void()> onChange) {
        return listeners_.Add(std::move(onChange));
    }
    void Unsubscribe(Listeners::Id id) { listeners_.Remove(id); }

    // Whether a relief is loaded; without one the picture is only background.
    bool HasRelief() const;
    // The main window's title with the 3D view's name: "face1.bmp - 立体表示 - Vornel".
    std::string Title() const;
    const ViewControls& Controls() const { return controls_; }
    ColourMode Colours() const { return colours_; }
    RenderSettings Settings(int width, int height) const;

    // How ColourMode::Filaments paints the relief, as a 3MF of this width
    // would be painted (the width sets the islands' size): by default four
    // filaments chosen from the person's own colours (the photograph's when
    // no face is found, or when the options paint from the photograph),
    // 100 mm.
    void SetPainting(const PaintOptions& options, double widthMm);
    const PaintOptions& Painting() const { return painting_; }

    // --- What the 3D window's user does. ---
    void SetColours(ColourMode colours);
    void SetFollowing(bool on);
    void Drag(int dx, int dy);
    void Step(ViewControls::Arrow arrow);
    void Wheel(int angleDelta);
    void ReturnToFront();
    void SetTurn(double angleH, double angleV);

    // Draws the picture at this size as things stand now.
    const ReliefRenderer& Render(int width, int height);
    // The surface as the last picture drew it.
    const ReliefMesh& Mesh() const { return renderer_.Mesh(); }

    // --- ReliefObserver ---
    void ReliefChanged(ReliefChange change) override;
    void AnglesChanged() override;

private:
    void Changed();
    // The triangles' filaments, worked out again only when drawn in them.
    void PaintTriangles();
    // The person's own colours, read once per photograph; null when none.
    const PersonColours* Own();

    ReliefDocument& dlg_;
    ReliefRenderer renderer_;
    ViewControls controls_;
    ColourMode colours_ = ColourMode::Photo;
    static constexpr double kDefaultPaintingWidthMm = 100.0;
    PaintOptions painting_;
    double paintingWidthMm_ = kDefaultPaintingWidthMm;
    bool paintingStale_ = true;
    // The shared reading, held from the first picture drawn with it until
    // the relief changes: frames do not look it up again.
    std::shared_ptr<const PersonColoursReading> own_;
    Listeners listeners_;
};
