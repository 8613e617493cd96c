#include "mesh/smooth_surface.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The cubic Hermite basis on [0, 1] at t: the weights of the start and end
// values (h0, h1) and of the start and end slopes (d0, d1).
struct Weights {
    double h0 = 0.0;
    double h1 = 0.0;
    double d0 = 0.0;
    double d1 = 0.0;
};

Weights ValueWeights(double t) {
    const double u = 1.0 - t;
    return {(1.0 + 2.0 * t) * u * u, t * t * (3.0 - 2.0 * t), t * u * u, -t * t * u};
}

// Their derivatives by t.
Weights SlopeWeights(double t) {
    return {6.0 * t * t - 6.0 * t, 6.0 * t - 6.0 * t * t, 3.0 * t * t - 4.0 * t + 1.0,
            3.0 * t * t - 2.0 * t};
}

double Combine(const Weights& w, double v0, double v1, double s0, double s1) {
    return w.h0 * v0 + w.h1 * v1 + w.d0 * s0 + w.d1 * s1;
}

// The slope at an inner point from the differences before and after it: their
// harmonic mean when they agree in sign, else 0 (a local extremum or flat
// stays flat). At most twice the smaller difference, which keeps each
// interval's curve within its end values.
double InnerSlope(double before, double after) {
    if (!(before * after > 0.0)) return 0.0;
    return 2.0 * before * after / (before + after);
}

// The slope at an end from its own difference and the next one: the three-
// point estimate, zero when it turns against its own interval, and at most
// three times that interval's difference where the data turns.
double EndSlope(double own, double next) {
    const double slope = (3.0 * own - next) / 2.0;
    if (!(slope * own > 0.0)) return 0.0;
    if (own * next < 0.0 && std::fabs(slope) > 3.0 * std::fabs(own)) return 3.0 * own;
    return slope;
}

// Limited slopes of the count values value(0) ... value(count - 1), one grid
// step apart, written by put(k, slope).
template <typename Value, typename Put>
void LimitedSlopes(int count, Value value, Put put) {
    if (count == 1) {
        put(0, 0.0);
        return;
    }
    if (count == 2) {
        const double step = value(1) - value(0);
        put(0, step);
        put(1, step);
        return;
    }
    for (int k = 0; k < count; ++k) {
        if (k == 0) {
            put(k, EndSlope(value(1) - value(0), value(2) - value(1)));
        } else if (k == count - 1) {
            put(k, -EndSlope(value(k - 1) - value(k), value(k - 2) - value(k - 1)));
        } else {
            put(k, InnerSlope(value(k) - value(k - 1), value(k + 1) - value(k)));
        }
    }
}

// The cubic with these end values and slopes on [0, 1] in powers of t:
// power[m] weighs t^m.
void HermiteToPowers(double v0, double v1, double s0, double s1, double power[4]) {
    power[0] = v0;
    power[1] = s0;
    power[2] = 3.0 * (v1 - v0) - 2.0 * s0 - s1;
    power[3] = 2.0 * (v0 - v1) + s0 + s1;
}

}  // namespace

SmoothSurface::SmoothSurface(std::span<const float> heights, int columns, int rows)
    : columns_(columns), rows_(rows) {
    if (columns < 1 || rows < 1 ||
        heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        throw std::invalid_argument("the heights do not fill the grid");
    nodes_.resize(heights.size());
    for (std::size_t i = 0; i < heights.size(); ++i) nodes_[i].height = heights[i];
    auto at = [this](int column, int row) -> Node& {
        return nodes_[static_cast<std::size_t>(row) * columns_ + column];
    };
    for (int row = 0; row < rows; ++row)
        LimitedSlopes(
            columns, [&](int k) -> double { return at(k, row).height; },
            [&](int k, double slope) { at(k, row).slopeColumn = static_cast<float>(slope); });
    for (int column = 0; column < columns; ++column)
        LimitedSlopes(
            rows, [&](int k) -> double { return at(column, k).height; },
            [&](int k, double slope) { at(column, k).slopeRow = static_cast<float>(slope); });
    // The cross slope: the mean of the limited change of each slope along the
    // other axis (both are the same for a smooth surface).
    for (int column = 0; column < columns; ++column)
        LimitedSlopes(
            rows, [&](int k) -> double { return at(column, k).slopeColumn; },
            [&](int k, double slope) { at(column, k).twist = static_cast<float>(slope / 2.0); });
    for (int row = 0; row < rows; ++row)
        LimitedSlopes(
            columns, [&](int k) -> double { return at(k, row).slopeRow; },
            [&](int k, double slope) { at(k, row).twist += static_cast<float>(slope / 2.0); });

    ranges_.resize(static_cast<std::size_t>(CellColumns()) * CellRows());
    for (int cellRow = 0; cellRow < CellRows(); ++cellRow) {
        for (int cellColumn = 0; cellColumn < CellColumns(); ++cellColumn) {
            Range range{at(cellColumn, cellRow).height, at(cellColumn, cellRow).height};
            for (int row = std::max(cellRow - 1, 0); row <= std::min(cellRow + 2, rows - 1); ++row)
                for (int column = std::max(cellColumn - 1, 0);
                     column <= std::min(cellColumn + 2, columns - 1); ++column) {
                    range.lowest = std::min(range.lowest, at(column, row).height);
                    range.highest = std::max(range.highest, at(column, row).height);
                }
            ranges_[static_cast<std::size_t>(cellRow) * CellColumns() + cellColumn] = range;
        }
    }
}

double SmoothSurface::HeightAt(double column, double row) const {
    return SampleAt(column, row).height;
}

SurfaceSample SmoothSurface::SampleAt(double column, double row) const {
    if (Empty()) return {};
    int i = 0, j = 0;
    double t = 0.0, s = 0.0;
    Locate(column, columns_, i, t);
    Locate(row, rows_, j, s);
    const int i1 = std::min(i + 1, columns_ - 1);
    const int j1 = std::min(j + 1, rows_ - 1);
    const Weights wt = ValueWeights(t);
    const Weights dt = SlopeWeights(t);
    const Weights ws = ValueWeights(s);
    const Weights ds = SlopeWeights(s);
    // Along each of the cell's two rows: the height and the slope across it,
    // and their changes along the row.
    double along[2], across[2], alongSlope[2], acrossSlope[2];
    const int cellRows[2] = {j, j1};
    for (int a = 0; a < 2; ++a) {
        const Node& p = NodeAt(i, cellRows[a]);
        const Node& q = NodeAt(i1, cellRows[a]);
        along[a] = Combine(wt, p.height, q.height, p.slopeColumn, q.slopeColumn);
        across[a] = Combine(wt, p.slopeRow, q.slopeRow, p.twist, q.twist);
        alongSlope[a] = Combine(dt, p.height, q.height, p.slopeColumn, q.slopeColumn);
        acrossSlope[a] = Combine(dt, p.slopeRow, q.slopeRow, p.twist, q.twist);
    }
    SurfaceSample sample;
    sample.height = Combine(ws, along[0], along[1], across[0], across[1]);
    sample.slopeColumn = Combine(ws, alongSlope[0], alongSlope[1], acrossSlope[0], acrossSlope[1]);
    sample.slopeRow = Combine(ds, along[0], along[1], across[0], across[1]);
    const Range& range = RangeOf(i, j);
    if (sample.height < range.lowest || sample.height > range.highest)
        return SurfaceSample{std::clamp<double>(sample.height, range.lowest, range.highest), 0.0,
                             0.0};
    return sample;
}

CellPolynomial SmoothSurface::PolynomialOf(int cellColumn, int cellRow) const {
    CellPolynomial polynomial;
    if (Empty()) return polynomial;
    const int i1 = std::min(cellColumn + 1, columns_ - 1);
    const int j1 = std::min(cellRow + 1, rows_ - 1);
    // As SampleAt: along each of the cell's two rows, the height and the
    // slope across it, in powers of t; then those four blended along s.
    double along[2][4], across[2][4];
    const int cellRows[2] = {cellRow, j1};
    for (int a = 0; a < 2; ++a) {
        const Node& p = NodeAt(cellColumn, cellRows[a]);
        const Node& q = NodeAt(i1, cellRows[a]);
        HermiteToPowers(p.height, q.height, p.slopeColumn, q.slopeColumn, along[a]);
        HermiteToPowers(p.slopeRow, q.slopeRow, p.twist, q.twist, across[a]);
    }
    for (int m = 0; m < 4; ++m) {
        double inS[4];
        HermiteToPowers(along[0][m], along[1][m], across[0][m], across[1][m], inS);
        for (int k = 0; k < 4; ++k) polynomial.coefficients[k][m] = inS[k];
    }
    const Range& range = RangeOf(cellColumn, cellRow);
    polynomial.lowest = range.lowest;
    polynomial.highest = range.highest;
    return polynomial;
}

std::vector<float> SmoothSurface::Refined(int n) const {
    if (Empty() || n < 1) return {};
    std::vector<float> heights(static_cast<std::size_t>(RefinedColumns(n)) * RefinedRows(n));
    RefineRows(n, 0, RefinedRows(n), heights);
    return heights;
}

void SmoothSurface::RefineRows(int n, int firstRow, int count, std::span<float> out) const {
    if (Empty() || n < 1 || count <= 0) return;
    const int fineColumns = RefinedColumns(n);
    if (firstRow < 0 || firstRow + count > RefinedRows(n) ||
        out.size() < static_cast<std::size_t>(count) * fineColumns)
        throw std::invalid_argument("refined rows out of the grid");
    std::vector<Weights> weights(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) weights[k] = ValueWeights(static_cast<double>(k) / n);

    // Each cell row's two grid rows interpolated along the columns once: the
    // heights and the slopes across the row at every refined column.
    std::vector<double> along[2], across[2];
    for (int a = 0; a < 2; ++a) {
        along[a].resize(static_cast<std::size_t>(fineColumns));
        across[a].resize(static_cast<std::size_t>(fineColumns));
    }
    auto interpolateRow = [&](int row, std::vector<double>& heights, std::vector<double>& slopes) {
        for (int x = 0; x < fineColumns; ++x) {
            const int i = std::min(x / n, CellColumns() - 1);
            const int i1 = std::min(i + 1, columns_ - 1);
            const Weights& w = weights[static_cast<std::size_t>(x - i * n)];
            const Node& p = NodeAt(i, row);
            const Node& q = NodeAt(i1, row);
            heights[x] = Combine(w, p.height, q.height, p.slopeColumn, q.slopeColumn);
            slopes[x] = Combine(w, p.slopeRow, q.slopeRow, p.twist, q.twist);
        }
    };
    int bandRow = -1;
    for (int y = firstRow; y < firstRow + count; ++y) {
        const int j = std::min(y / n, CellRows() - 1);
        if (j != bandRow) {
            bandRow = j;
            interpolateRow(j, along[0], across[0]);
            interpolateRow(std::min(j + 1, rows_ - 1), along[1], across[1]);
        }
        const Weights& w = weights[static_cast<std::size_t>(y - j * n)];
        float* line = out.data() + static_cast<std::size_t>(y - firstRow) * fineColumns;
        for (int x = 0; x < fineColumns; ++x) {
            const double height = Combine(w, along[0][x], along[1][x], across[0][x], across[1][x]);
            const Range& range = RangeOf(std::min(x / n, CellColumns() - 1), j);
            line[x] = static_cast<float>(std::clamp<double>(height, range.lowest, range.highest));
        }
    }
}

SmoothSurface SmoothSurfaceOf(const ReliefView& relief) {
    std::vector<float> depths(relief.points.size());
    for (std::size_t i = 0; i < depths.size(); ++i) depths[i] = relief.points[i].x;
    return SmoothSurface(depths, relief.width, relief.height);
}
