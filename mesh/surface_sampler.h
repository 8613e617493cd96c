#pragma once

#include <vector>

#include "mesh/smooth_surface.h"

// Samples a SmoothSurface at many places in a row, as a picture lit pixel
// by pixel does: neighbouring places mostly fall in the same cell or in the
// cell below, so each cell's polynomial is worked out once and kept, one
// per column of cells (the last row of cells sampled there), and a sample
// is only its evaluation. The values are SampleAt's to rounding; on the
// grid's last column or row, where the polynomial would round, they are
// SampleAt's own, so the surface still passes exactly through every point.
// One sampler serves one thread; the surface must outlive it.
class SurfaceSampler {
public:
    explicit SurfaceSampler(const SmoothSurface& surface);

    SurfaceSample At(double column, double row) {
        if (surface_.Empty()) return {};
        const GridPlace place = surface_.PlaceOf(column, row);
        if (place.t == 1.0 || place.s == 1.0) return surface_.SampleAt(column, row);
        Kept& kept = kept_[static_cast<std::size_t>(place.cellColumn)];
        if (kept.cellRow != place.cellRow) {
            kept.cellRow = place.cellRow;
            kept.polynomial = surface_.PolynomialOf(place.cellColumn, place.cellRow);
        }
        return kept.polynomial.At(place.t, place.s);
    }

private:
    struct Kept {
        int cellRow = -1;  // none yet
        CellPolynomial polynomial;
    };

    const SmoothSurface& surface_;
    std::vector<Kept> kept_;  // one per column of cells
};
