/*
 * Sizes the cache of cell polynomials that At fills on demand.
 */
#include "mesh/surface_sampler.h"

#include <algorithm>

// A single grid column still needs one slot, as its cell is 0.
SurfaceSampler::SurfaceSampler(const SmoothSurface& surface)
    : surface_(surface), kept_(static_cast<std::size_t>(std::max(surface.Columns() - 1, 1))) {}
