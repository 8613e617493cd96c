#pragma once

#include <vector>

// A Gaussian blur of the defined (not NaN) values of a row-major grid, each
// result the weighted mean of the defined values around it; NaN stays NaN.
// sigma in grid points; 0 leaves the grid as it is.
void BlurDefined(std::vector<double>& grid, int width, int height, double sigma);

// Smooths a grid where two regions meet: `inFirst` marks the points of one
// (the others are the second). Near the seam (within about 2 sigma) each
// value moves towards the grid blurred with sigma, the more the nearer the
// seam, so a slope break along the seam becomes a rounded bend; away from it
// the grid stays as it is.
void SmoothSeam(std::vector<double>& grid, const std::vector<bool>& inFirst, int width, int height,
                double sigma);
