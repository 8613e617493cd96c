#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "model/relief_view.h"

// The height and its slopes at one place of a SmoothSurface: the slopes are
// the height's change per grid step along a column index and a row index.
struct SurfaceSample {
    double height = 0.0;
    double slopeColumn = 0.0;
    double slopeRow = 0.0;
};

// Where a position falls on a SmoothSurface: the cell holding it (its lower
// grid point) and the position's fractions in it, t along the columns and s
// along the rows, each 0 to 1.
struct GridPlace {
    int cellColumn = 0;
    int cellRow = 0;
    double t = 0.0;
    double s = 0.0;
};

// One cell of a SmoothSurface as a polynomial in its fractions: the height
// is the sum of coefficients[k][m] s^k t^m, held within [lowest, highest] as
// the surface holds it. Evaluating it costs a few multiplications, where the
// surface's own form weighs sixteen values anew at every place: for sampling
// one cell many times.
struct CellPolynomial {
    double coefficients[4][4] = {};
    float lowest = 0.0f;
    float highest = 0.0f;

    SurfaceSample At(double t, double s) const {
        // Each power of s: its polynomial in t and that one's change along t.
        double inT[4], slopeInT[4];
        for (int k = 0; k < 4; ++k) {
            const double* c = coefficients[k];
            inT[k] = ((c[3] * t + c[2]) * t + c[1]) * t + c[0];
            slopeInT[k] = (3.0 * c[3] * t + 2.0 * c[2]) * t + c[1];
        }
        const double height = ((inT[3] * s + inT[2]) * s + inT[1]) * s + inT[0];
        if (height < lowest || height > highest)
            return SurfaceSample{std::clamp<double>(height, lowest, highest), 0.0, 0.0};
        return SurfaceSample{height,
                             ((slopeInT[3] * s + slopeInT[2]) * s + slopeInT[1]) * s + slopeInT[0],
                             (3.0 * inT[3] * s + 2.0 * inT[2]) * s + inT[1]};
    }
};

// A smooth surface through a grid of heights: a tensor-product bicubic
// Hermite patch on every grid cell, its slopes at the grid points limited
// (harmonic mean of the neighbouring differences, zero at a local extremum)
// so that it neither rings nor overshoots a terrace.
//
// - It passes through every grid point exactly (the height there is the
//   given float).
// - Its height and slopes are continuous across cell edges: the edge curve
//   and the slope across it depend only on the edge's two end points.
// - No value leaves the range of the (up to) 4 x 4 grid points around its
//   cell; where the bicubic would, it is held at that range's edge.
//
// Positions are fractional (column, row) in grid steps, row as the heights
// are given (row r holds heights[r * columns ...]); outside the grid they
// are taken at the nearest border. It keeps four floats per grid point:
// build it once and share it.
class SmoothSurface {
public:
    SmoothSurface() = default;
    // heights: columns x rows values, row after row. Throws
    // std::invalid_argument when the count does not match or a side is below 1.
    SmoothSurface(std::span<const float> heights, int columns, int rows);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    bool Empty() const { return nodes_.empty(); }

    double HeightAt(double column, double row) const;
    // The height and its slopes (for normals). Where the height is held at
    // the range's edge, both slopes are 0.
    SurfaceSample SampleAt(double column, double row) const;

    // Sides of the grid refined n times: (columns - 1) n + 1, (rows - 1) n + 1.
    int RefinedColumns(int n) const { return (columns_ - 1) * n + 1; }
    int RefinedRows(int n) const { return (rows_ - 1) * n + 1; }
    // The heights at every (column / n, row / n), row after row, as the
    // heights were given; refined point (i n, j n) is grid point (i, j)
    // exactly. n >= 1.
    std::vector<float> Refined(int n) const;
    // Refined rows [firstRow, firstRow + count) alone, into out (count x
    // RefinedColumns(n) values), so that a long sampling can be split.
    void RefineRows(int n, int firstRow, int count, std::span<float> out) const;

    // The cell and fractions of a position, as SampleAt finds them: a
    // fraction is 1 only at the grid's last column or row.
    GridPlace PlaceOf(double column, double row) const {
        GridPlace place;
        Locate(column, columns_, place.cellColumn, place.t);
        Locate(row, rows_, place.cellRow, place.s);
        return place;
    }
    // One cell's polynomial: it gives SampleAt's values at every fraction
    // to rounding (exactly at the cell's lower grid point). The cell must be
    // one PlaceOf names.
    CellPolynomial PolynomialOf(int cellColumn, int cellRow) const;

private:
    // A grid point's height, its slopes along a column and a row index, and
    // the cross slope (the change of the one slope along the other axis).
    struct Node {
        float height = 0.0f;
        float slopeColumn = 0.0f;
        float slopeRow = 0.0f;
        float twist = 0.0f;
    };
    // The lowest and highest grid point of the 4 x 4 around a cell.
    struct Range {
        float lowest = 0.0f;
        float highest = 0.0f;
    };

    const Node& NodeAt(int column, int row) const {
        return nodes_[static_cast<std::size_t>(row) * columns_ + column];
    }
    const Range& RangeOf(int cellColumn, int cellRow) const {
        return ranges_[static_cast<std::size_t>(cellRow) * CellColumns() + cellColumn];
    }
    int CellColumns() const { return columns_ > 1 ? columns_ - 1 : 1; }
    int CellRows() const { return rows_ > 1 ? rows_ - 1 : 1; }
    // The cell holding a position along an axis of count points, and the
    // position's fraction in it; a single point is its own cell.
    static void Locate(double position, int count, int& cell, double& t) {
        if (count <= 1) {
            cell = 0;
            t = 0.0;
            return;
        }
        const double clamped = std::clamp(position, 0.0, static_cast<double>(count - 1));
        cell = std::min(static_cast<int>(clamped), count - 2);
        t = clamped - cell;
    }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<Node> nodes_;
    std::vector<Range> ranges_;  // one per cell (one for a single row or column)
};

// The surface through a relief's depths, in the model's order: column as
// the picture's, row counted from the bottom (ReliefView::points).
SmoothSurface SmoothSurfaceOf(const ReliefView& relief);
