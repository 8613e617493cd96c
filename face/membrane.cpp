#include "face/membrane.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Multigrid: each coarser level halves the grid until its longer side is a
// few points (a narrow grid's shorter side down to one point). Sweeps remove
// an error that changes from point to point at once, but take hundreds of
// sweeps over a smooth one; on a coarser level that error is rough again and
// a few sweeps settle it.
constexpr int kLeastCoarseSide = 4;
constexpr int kSweepsEachWay = 2;  // before and after each coarser level
constexpr int kCoarsestSweeps = 40;
constexpr int kMostCycles = 100;

// One level's grid, kept with a frame of one point all round that mirrors
// the points inside it (a missing neighbour mirrors the one opposite), so
// that every point inside has four neighbours.
class Level {
public:
    // Makes the level a width x height grid of fixed points at 0, keeping the
    // memory it has.
    void Reset(int width, int height, double spacing2) {
        width_ = width;
        height_ = height;
        stride_ = width + 2;
        spacing2_ = spacing2;
        value_.assign(Framed(), 0.0);
        push_.assign(Framed(), 0.0);
        free_.assign(Framed(), 0);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    double Spacing2() const { return spacing2_; }
    std::size_t At(int row, int column) const {
        return static_cast<std::size_t>(row + 1) * stride_ + column + 1;
    }
    double& Value(std::size_t i) { return value_[i]; }
    double Value(std::size_t i) const { return value_[i]; }
    double& Push(std::size_t i) { return push_[i]; }
    double Push(std::size_t i) const { return push_[i]; }
    std::uint8_t& Free(std::size_t i) { return free_[i]; }
    bool Free(std::size_t i) const { return free_[i] != 0; }

    void ClearValues() { std::fill(value_.begin(), value_.end(), 0.0); }
    void ClearPushes() { std::fill(push_.begin(), push_.end(), 0.0); }
    void ClearFree() {
        for (const auto& list : listed_)
            for (const std::uint32_t i : list) value_[i] = 0;
    }
    std::ptrdiff_t Stride() const { return stride_; }
    double* Values() { return value_.data(); }
    double* Pushes() { return push_.data(); }
    const std::uint8_t* Frees() const { return free_.data(); }

    // Lists the free points, red and black, once they are all marked.
    void ListFree() {
        for (int colour = 0; colour < 2; ++colour) {
            listed_[colour].clear();
            for (int row = 0; row < height_; ++row) {
                const std::size_t end = At(row, width_);
                for (std::size_t i = At(row, (row + colour) % 2); i < end; i += 2)
                    if (free_[i]) listed_[colour].push_back(static_cast<std::uint32_t>(i));
            }
        }
    }
    const std::vector<std::uint32_t>& Listed(int colour) const { return listed_[colour]; }

    // The frame takes the mirrored values.
    void Mirror() {
        const int left = width_ > 1 ? 1 : 0, right = width_ > 1 ? width_ - 2 : 0;
        const int top = height_ > 1 ? 1 : 0, bottom = height_ > 1 ? height_ - 2 : 0;
        for (int row = 0; row < height_; ++row) {
            value_[At(row, -1)] = value_[At(row, left)];
            value_[At(row, width_)] = value_[At(row, right)];
        }
        for (int column = 0; column < width_; ++column) {
            value_[At(-1, column)] = value_[At(top, column)];
            value_[At(height_, column)] = value_[At(bottom, column)];
        }
    }

    double NeighbourSum(std::size_t i) const {
        return value_[i - 1] + value_[i + 1] + value_[i - stride_] + value_[i + stride_];
    }

    // Red-black Gauss-Seidel sweeps over the free points.
    void Sweep(int sweeps) {
        for (int sweep = 0; sweep < sweeps; ++sweep)
            for (int colour = 0; colour < 2; ++colour) {
                Mirror();
                for (const std::uint32_t i : listed_[colour])
                    value_[i] = (NeighbourSum(i) + spacing2_ * push_[i]) * 0.25;
            }
    }

private:
    std::size_t Framed() const { return static_cast<std::size_t>(stride_) * (height_ + 2); }

    int width_ = 0;
    int height_ = 0;
    int stride_ = 2;
    // The square of this level's point spacing, in the finest grid's points.
    double spacing2_ = 1;
    std::vector<double> value_;  // the finest level's depths, a coarser one's corrections
    std::vector<double> push_;
    std::vector<std::uint8_t> free_;
    std::vector<std::uint32_t> listed_[2];
};

// Makes `coarse` the level coarser than `fine`. A coarse point is free only
// where every point it covers is: the fixed points stay fixed on every level,
// so that the coarse levels' corrections are held where the depths are.
void MakeCoarser(const Level& fine, Level& coarse) {
    coarse.Reset((fine.Width() + 1) / 2, (fine.Height() + 1) / 2, 4 * fine.Spacing2());
    for (int row = 0; row < coarse.Height(); ++row)
        for (int column = 0; column < coarse.Width(); ++column)
            coarse.Free(coarse.At(row, column)) = 1;
    for (int row = 0; row < fine.Height(); ++row)
        for (int column = 0; column < fine.Width(); ++column)
            if (!fine.Free(fine.At(row, column))) coarse.Free(coarse.At(row / 2, column / 2)) = 0;
    coarse.ListFree();
}

// What the fine level's values leave unsettled, averaged over each coarse
// point's square, is the coarse level's push; its corrections start at 0.
void Restrict(Level& fine, Level& coarse) {
    coarse.ClearValues();
    coarse.ClearPushes();
    fine.Mirror();
    const double perSpacing2 = 1 / fine.Spacing2();
    const std::ptrdiff_t stride = fine.Stride();
    for (int row = 0; row < fine.Height(); ++row) {
        const std::size_t first = fine.At(row, 0);
        const double* value = fine.Values() + first;
        const double* push = fine.Pushes() + first;
        const std::uint8_t* free = fine.Frees() + first;
        double* target = coarse.Pushes() + coarse.At(row / 2, 0);
        for (int column = 0; column < fine.Width(); ++column)
            if (free[column])
                target[column / 2] +=
                    push[column] - (4 * value[column] - value[column - 1] - value[column + 1] -
                                    value[column - stride] - value[column + stride]) *
                                       perSpacing2;
    }
    // A coarse point beyond an odd fine grid's last row or column covers fewer.
    for (int row = 0; row < coarse.Height(); ++row) {
        const int rows = 2 * row + 1 < fine.Height() ? 2 : 1;
        double* push = coarse.Pushes() + coarse.At(row, 0);
        for (int column = 0; column < coarse.Width(); ++column)
            push[column] /= rows * (2 * column + 1 < fine.Width() ? 2 : 1);
    }
}

// Adds the coarse level's corrections to the fine level's free points,
// interpolated bilinearly between the coarse points' centres (the coarse
// frame mirrored).
void Prolong(Level& coarse, Level& fine) {
    constexpr double kNear = 0.75, kNext = 0.25;
    coarse.Mirror();
    for (int row = 0; row < fine.Height(); ++row) {
        const int nearRow = row / 2, nextRow = row % 2 == 0 ? nearRow - 1 : nearRow + 1;
        const double* nearLine = coarse.Values() + coarse.At(nearRow, 0);
        const double* nextLine = coarse.Values() + coarse.At(nextRow, 0);
        const std::size_t first = fine.At(row, 0);
        double* value = fine.Values() + first;
        const std::uint8_t* free = fine.Frees() + first;
        for (int column = 0; column < fine.Width(); ++column) {
            if (!free[column]) continue;
            const int near = column / 2, next = column % 2 == 0 ? near - 1 : near + 1;
            value[column] += kNear * (kNear * nearLine[near] + kNext * nearLine[next]) +
                             kNext * (kNear * nextLine[near] + kNext * nextLine[next]);
        }
    }
}

void Cycle(std::vector<Level>& levels, std::size_t at, std::size_t count) {
    Level& level = levels[at];
    if (at + 1 == count) {
        level.Sweep(kCoarsestSweeps);
        return;
    }
    level.Sweep(kSweepsEachWay);
    Restrict(level, levels[at + 1]);
    Cycle(levels, at + 1, count);
    Prolong(levels[at + 1], level);
    level.Sweep(kSweepsEachWay);
}

// The whole membrane on the coarser level, as a start: held where the fine
// level holds any point it covers, at the mean of those points' values, with
// the fine level's push.
void HoldCoarser(const Level& fine, Level& coarse) {
    for (int row = 0; row < coarse.Height(); ++row)
        for (int column = 0; column < coarse.Width(); ++column) {
            const std::size_t c = coarse.At(row, column);
            coarse.Push(c) = fine.Push(fine.At(2 * row, 2 * column));
            coarse.Value(c) = 0;
            if (coarse.Free(c)) continue;
            double sum = 0;
            int held = 0;
            for (int r = 2 * row; r < std::min(2 * row + 2, fine.Height()); ++r)
                for (int k = 2 * column; k < std::min(2 * column + 2, fine.Width()); ++k)
                    if (!fine.Free(fine.At(r, k))) {
                        sum += fine.Value(fine.At(r, k));
                        ++held;
                    }
            coarse.Value(c) = sum / held;
        }
}

// Where the finest level's cycles start: the membrane settled on the coarsest
// level, carried to each finer one and refined there by a cycle, so that
// the finest level's cycles only refine it further.
void StartFromCoarse(std::vector<Level>& levels, std::size_t count) {
    if (count < 2) return;
    for (std::size_t at = 1; at < count; ++at) HoldCoarser(levels[at - 1], levels[at]);
    levels[count - 1].Sweep(kCoarsestSweeps);
    for (std::size_t at = count - 1; at-- > 0;) {
        levels[at].ClearFree();
        Prolong(levels[at + 1], levels[at]);
        if (at > 0) Cycle(levels, at, count);
    }
}

}  // namespace

void SettleMembrane(std::vector<double>& grid, const std::vector<std::uint8_t>& free, int width,
                    int height, double push, double settled) {
    // The levels' memory is kept from one solve to the next (every move of a
    // marker solves again): on some systems fresh memory costs more than the
    // solve itself.
    thread_local std::vector<Level> levels;
    thread_local std::vector<double> before;
    std::size_t count = 1;
    for (int w = width, h = height; std::max(w, h) >= 2 * kLeastCoarseSide;
         w = (w + 1) / 2, h = (h + 1) / 2)
        ++count;
    if (levels.size() < count) levels.resize(count);
    Level& top = levels.front();
    top.Reset(width, height, 1.0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const std::size_t from = static_cast<std::size_t>(row) * width + column;
            const std::size_t i = top.At(row, column);
            top.Value(i) = grid[from];
            top.Push(i) = push;
            top.Free(i) = free[from];
        }
    top.ListFree();
    for (std::size_t at = 1; at < count; ++at) MakeCoarser(levels[at - 1], levels[at]);
    StartFromCoarse(levels, count);

    for (int cycle = 0; cycle < kMostCycles; ++cycle) {
        before.clear();
        for (int colour = 0; colour < 2; ++colour)
            for (const std::uint32_t i : top.Listed(colour)) before.push_back(top.Value(i));
        Cycle(levels, 0, count);
        double largest = 0;
        std::size_t at = 0;
        for (int colour = 0; colour < 2; ++colour)
            for (const std::uint32_t i : top.Listed(colour))
                largest = std::max(largest, std::abs(top.Value(i) - before[at++]));
        if (largest < settled) break;
    }
    for (int colour = 0; colour < 2; ++colour)
        for (const std::uint32_t i : top.Listed(colour)) {
            const std::size_t row = i / (static_cast<std::size_t>(width) + 2) - 1;
            const std::size_t column = i % (static_cast<std::size_t>(width) + 2) - 1;
            grid[row * width + column] = top.Value(i);
        }
}
