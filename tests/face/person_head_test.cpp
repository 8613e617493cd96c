// The head form within a person's outline on a drawn person (head, neck, a
// body running off the bottom edge): below the face the body is a form of its
// own, rounded across its width, not a plate.
#include "face/person_head.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "face/face_mesh.h"
#include "face/face_warp.h"
#include "face/mean_face.h"

namespace {

constexpr int kWidth = 130, kHeight = 150;
constexpr double kPxPerCm = 5;
// The face's middle and the mean face's key points around it.
constexpr double kFaceX = 65, kFaceY = 50;

FaceWarp FaceAtItsPlace() {
    std::vector<mean_face::FrontalPoint> from;
    std::vector<BitmapPoint> to;
    for (int i = 0; i < kKeyPointCount; ++i) {
        const mean_face::FrontalPoint m = FaceMesh::Mean().KeyPosition(i);
        from.push_back(m);
        to.push_back({kFaceX + m.x * kPxPerCm, kFaceY - m.y * kPxPerCm});
    }
    return FaceWarp(from, to);
}

TEST(PersonHead, TheBodyIsRoundedAcrossItsWidth) {
    // The body: columns 10 to 119 from row 105 to the bottom edge, 55 points
    // from its middle to either side.
    constexpr int kBodyLeft = 10, kBodyRight = 119, kBodyTop = 105, kRow = 140;
    constexpr double kMiddle = (kBodyLeft + kBodyRight) / 2.0, kHalfWidth = 55;
    PixelMask person{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight, 0)};
    std::vector<double> grid(kWidth * kHeight, std::nan(""));
    std::vector<bool> onFace(grid.size(), false);
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * kWidth + column;
            const double r = std::hypot(column - kFaceX, row - kFaceY);
            const bool head = std::hypot(column - kFaceX, row - 40.0) < 45;
            const bool neck = std::abs(column - kFaceX) < 22 && row >= 80;
            const bool body = column >= kBodyLeft && column <= kBodyRight && row >= kBodyTop;
            person.inside[i] = head || neck || body;
            // The face: a cap of a sphere, 20 high in its middle.
            if (r < 25) {
                grid[i] = 20 - r * r / 80;
                onFace[i] = true;
            }
        }

    FillHead(grid, PersonOutlineField(person), kPxPerCm, 0.35 * kPxPerCm);
    SettlePersonHead(grid, onFace, kWidth, kHeight, FaceAtItsPlace());

    const auto at = [&](double column) {
        return grid[static_cast<std::size_t>(kRow) * kWidth + static_cast<int>(column)];
    };
    // Highest in the middle, falling towards both sides.
    const double top = std::max(at(std::floor(kMiddle)), at(std::ceil(kMiddle)));
    EXPECT_GT(top, 0);
    for (int column = kBodyLeft; column < std::floor(kMiddle); ++column)
        EXPECT_LE(at(column), at(column + 1) + 1e-9) << column;
    for (int column = static_cast<int>(std::ceil(kMiddle)); column < kBodyRight; ++column)
        EXPECT_GE(at(column), at(column + 1) - 1e-9) << column;
    // Halfway to the side a rounded form stands clearly below its top and
    // clearly above the straight line to the outline: a plate would stand
    // near its top, a ridge near half of it.
    for (const double side : {-1.0, 1.0}) {
        const double halfway = at(kMiddle + side * kHalfWidth / 2);
        EXPECT_GT(halfway, 0.6 * top) << side;
        EXPECT_LT(halfway, 0.9 * top) << side;
    }
    EXPECT_LT(top, 20);  // below the face
}

}  // namespace
