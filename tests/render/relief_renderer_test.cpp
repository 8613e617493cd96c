// The relief drawn as a lit solid: colours, light, turning, coverage and
// what it does with depths that are not numbers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "glue/solid_view.h"
#include "io/io_session.h"
#include "mesh/smooth_surface.h"
#include "render/render_fixture.h"
#include "render/shading.h"

namespace {

// The photograph: four blocks of 12 x 12 pixels, one colour each, so that
// the model's grid lines (column 10, picture row 13) run through two of them.
const std::array<Rgb8, 4> kBlocks = {Rgb8{200, 120, 40}, Rgb8{40, 160, 220}, Rgb8{90, 200, 90},
                                     Rgb8{250, 250, 250}};
constexpr int kFace = 24;
constexpr int kBlock = 12;

BmpBuilder BlockPicture() {
    BmpBuilder bmp = Picture(kFace, kFace);
    bmp.color = [](int c, int r) {
        const Rgb8 b = kBlocks[(r / kBlock) * 2 + c / kBlock];
        return std::vector<std::uint8_t>{b.r, b.g, b.b};
    };
    return bmp;
}

TEST(ReliefRenderer, AFlatFaceShowsThePhotographEvenlyLit) {
    IoSession s;
    s.Open(s.Bmp("face.bmp", BlockPicture()));
    ASSERT_EQ(s.w->m_colors[face_model::IndexOf(10, 3, kFace, kFace)][0], 0);  // a grid line
    // Drawn as the 3D window draws it, straight on in the photograph's colours.
    SolidView view(*s.w);
    const RenderSettings settings = view.Settings(240, 240);
    ASSERT_EQ(settings.colours, ColourMode::Photo);
    const ReliefRenderer& r = view.Render(240, 240);

    // One light factor for every colour: taken from the white block's middle.
    const auto [wx, wy] = PixelOf(r, Vec3{18, 6, 0}, settings);
    const double k = PixelAt(r, wx, wy).r / 250.0;
    EXPECT_GT(k, 0.6);
    EXPECT_LE(k, 1.0);
    const auto expect = [k](std::uint8_t c) { return static_cast<int>(std::lround(k * c)); };

    // Inside each block (vertices of one colour at every corner) every pixel
    // is that colour times k; outside the face, the background.
    int checked = 0;
    for (int block = 0; block < 4; ++block) {
        const int left = (block % 2) * kBlock;
        const int top = (block / 2) * kBlock;  // picture row
        const ScreenPoint from = r.Project(
            Vec3{static_cast<float>(left), static_cast<float>(kFace - 1 - top), 0}, settings);
        const ScreenPoint to = r.Project(Vec3{static_cast<float>(left + kBlock - 1),
                                              static_cast<float>(kFace - kBlock - top), 0},
                                         settings);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x) {
                if (x + 0.5 <= from.x || x + 0.5 >= to.x || y + 0.5 <= from.y || y + 0.5 >= to.y)
                    continue;
                const Rgb8 got = PixelAt(r, x, y);
                const Rgb8 want = kBlocks[block];
                ASSERT_NEAR(got.r, expect(want.r), 2) << x << ',' << y;
                ASSERT_NEAR(got.g, expect(want.g), 2) << x << ',' << y;
                ASSERT_NEAR(got.b, expect(want.b), 2) << x << ',' << y;
                ++checked;
            }
    }
    EXPECT_GT(checked, 4 * 60 * 60);
    const ScreenPoint corner = r.Project(Vec3{0, 0, 0}, settings);
    for (int x = 0; x + 1 < corner.x - 1; ++x) {
        EXPECT_FALSE(Covered(r, x, 120));
        EXPECT_EQ(PixelAt(r, x, 120), FrameBuffer::Background(120, 240));
    }
}

TEST(ReliefRenderer, ADomeComesTowardTheViewerAndIsBrighterOnTheLitSide) {
    TestWindow w;
    SetDomeModel(*w, 41, 15.0f);
    ReliefRenderer r = RendererOf(*w);
    const RenderSettings settings{0, 0, 1, ColourMode::Clay, 300, 300};
    r.Render(settings);
    const float side = std::sqrt(15.0f * 15.0f - 2 * 7.0f * 7.0f);
    const auto [ulx, uly] = PixelOf(r, Vec3{13, 27, side}, settings);  // up left of the top
    const auto [lrx, lry] = PixelOf(r, Vec3{27, 13, side}, settings);  // down right
    EXPECT_GT(Brightness(PixelAt(r, ulx, uly)), Brightness(PixelAt(r, lrx, lry)) + 60);

    const auto [tx, ty] = PixelOf(r, Vec3{20, 20, 15}, settings);
    const auto [px, py] = PixelOf(r, Vec3{2, 2, 0}, settings);
    EXPECT_GT(r.Depths()[ty * 300 + tx], r.Depths()[py * 300 + px] + 14 * 3);
}

// Every pixel is lit with the normal of the smooth surface through the
// points (the one the 3D files carry) at the place it shows, not with a
// blend of the points' own: on a coarse dome drawn large, no point's facet
// shows.
TEST(ReliefRenderer, EachPixelIsLitWithTheSmoothSurfacesNormal) {
    TestWindow w;
    SetDomeModel(*w, 9, 5.0f);
    ReliefRenderer r = RendererOf(*w);
    const SmoothSurface surface = SmoothSurfaceOf(w->Relief());
    const RenderSettings settings{0, 0, 1, ColourMode::Clay, 300, 300};
    r.Render(settings);
    // Straight on, a pixel centre shows the column and row it lies over.
    const ScreenPoint origin = r.Project(Vec3{0, 0, 0}, settings);
    const double scale = r.Project(Vec3{1, 0, 0}, settings).x - origin.x;
    int checked = 0;
    int worst = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            const double column = (x + 0.5 - origin.x) / scale;
            const double row = (origin.y - (y + 0.5)) / scale;
            if (column < 0.01 || column > 7.99 || row < 0.01 || row > 7.99) continue;
            ASSERT_TRUE(Covered(r, x, y)) << x << ',' << y;
            const SurfaceSample s = surface.SampleAt(column, row);
            const double length =
                std::sqrt(s.slopeColumn * s.slopeColumn + s.slopeRow * s.slopeRow + 1.0);
            const LitColour want = shading::Shade(
                Vec3d{-s.slopeColumn / length, -s.slopeRow / length, 1.0 / length}, kClayColour);
            const Rgb8 got = PixelAt(r, x, y);
            worst = std::max({worst, std::abs(got.r - static_cast<int>(std::lround(want.r))),
                              std::abs(got.g - static_cast<int>(std::lround(want.g))),
                              std::abs(got.b - static_cast<int>(std::lround(want.b)))});
            ++checked;
        }
    EXPECT_GT(checked, 150 * 150);
    EXPECT_LE(worst, 1);
}

TEST(ReliefRenderer, AQuarterTurnShowsTheProfile) {
    TestWindow w;
    SetDomeModel(*w, 41, 15.0f);
    ReliefRenderer r = RendererOf(*w);
    // Turned left (as the main window's left buttons turn) the raised side
    // points left; turned right it points right.
    for (const double turn : {90.0, -90.0}) {
        const RenderSettings settings{turn, 0, 1, ColourMode::Clay, 300, 300};
        r.Render(settings);
        int minX = 300, maxX = -1, minY = 300, maxY = -1;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                if (Covered(r, x, y)) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << turn;
        EXPECT_LT(maxX - minX + 1, (maxY - minY + 1) * 6 / 10) << turn;
        const double plate = r.Project(Vec3{0, 0, 0}, settings).x;
        const double top = r.Project(Vec3{20, 20, 15}, settings).x;
        if (turn > 0) {
            EXPECT_LE(maxX, plate + 1);
            EXPECT_NEAR(minX, top, 2);
        } else {
            EXPECT_GE(minX, plate - 1);
            EXPECT_NEAR(maxX, top, 2);
        }
    }
}

TEST(ReliefRenderer, ClayIsOneColourAndDepthColoursRunFromLowToHigh) {
    TestWindow w;
    SetModel(*w, 12, 10);
    ReliefRenderer clay = RendererOf(*w);
    clay.Render({0, 0, 1, ColourMode::Clay, 100, 100});
    std::vector<Rgb8> seen;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (Covered(clay, x, y) &&
                std::find(seen.begin(), seen.end(), PixelAt(clay, x, y)) == seen.end())
                seen.push_back(PixelAt(clay, x, y));
    EXPECT_EQ(seen.size(), 1u);

    // A plane that falls to the right: one light factor over all of it; the
    // left end is the highest (yellow), the middle half way (teal) and the
    // right end the lowest (dark violet) of the viridis map.
    constexpr int kWide = 33;
    SetModel(*w, kWide, 5, [](int i) { return (kWide - 1 - i % kWide) * 0.5f; });
    ReliefRenderer depth = RendererOf(*w);
    const RenderSettings settings{0, 0, 1, ColourMode::Depth, 330, 330};
    depth.Render(settings);
    const auto pixelNear = [&](float column, float inward) {
        const ScreenPoint p = depth.Project(Vec3{column, 2, (kWide - 1 - column) * 0.5f}, settings);
        return PixelAt(depth, static_cast<int>(std::floor(p.x + inward)),
                       static_cast<int>(std::floor(p.y)));
    };
    const Rgb8 high = pixelNear(0, 0.3f);
    const double k = high.g / 231.0;
    const struct {
        float column;
        float inward;
        Rgb8 viridis;
    } cases[] = {{0, 0.3f, {253, 231, 37}}, {16, 0, {33, 145, 140}}, {32, -0.3f, {68, 1, 84}}};
    for (const auto& c : cases) {
        const Rgb8 got = pixelNear(c.column, c.inward);
        EXPECT_NEAR(got.r, k * c.viridis.r, 3) << c.column;
        EXPECT_NEAR(got.g, k * c.viridis.g, 3) << c.column;
        EXPECT_NEAR(got.b, k * c.viridis.b, 3) << c.column;
    }
}

TEST(ReliefRenderer, TurnsTheReliefAsTheFrontViewDoes) {
    // Depths of every sign; the front view's turned column and row against
    // the picture's x and y: the same up to one scale and an offset.
    TestWindow w;
    SetModel(*w, 9, 7, [](int i) { return static_cast<float>((i * 37) % 23) - 9.0f; });
    ReliefRenderer r = RendererOf(*w);
    const ReliefMesh& mesh = r.Mesh();
    for (const auto& [h, v] : {std::pair{0, 0}, std::pair{17, -23}, std::pair{90, 0},
                               std::pair{-45, 60}, std::pair{200, 35}, std::pair{5, 275}}) {
        w->m_nAngleH = h;
        w->m_nAngleV = v;
        w->DrawFrontView();
        const RenderSettings settings{
            static_cast<double>(h), static_cast<double>(v), 1, ColourMode::Clay, 400, 300};
        // The scale from the two points farthest apart in the front view's column.
        int lo = 0, hi = 0;
        for (int i = 0; i < 63; ++i) {
            if (w->m_viewPoints[i].y < w->m_viewPoints[lo].y) lo = i;
            if (w->m_viewPoints[i].y > w->m_viewPoints[hi].y) hi = i;
        }
        const ScreenPoint plo = r.Project(mesh.positions[lo], settings);
        const ScreenPoint phi = r.Project(mesh.positions[hi], settings);
        const double scale = (phi.x - plo.x) / (w->m_viewPoints[hi].y - w->m_viewPoints[lo].y);
        ASSERT_GT(scale, 1.0);
        for (int i = 0; i < 63; ++i) {
            const FacePoint& f = w->m_viewPoints[i];
            const ScreenPoint p = r.Project(mesh.positions[i], settings);
            const ScreenPoint p0 = r.Project(mesh.positions[0], settings);
            const FacePoint& f0 = w->m_viewPoints[0];
            const double tolerance = 2e-3 * scale;
            EXPECT_NEAR(p.x - p0.x, scale * (f.y - f0.y), tolerance) << h << ',' << v << ' ' << i;
            EXPECT_NEAR(p.y - p0.y, scale * (f.z - f0.z), tolerance) << h << ',' << v << ' ' << i;
            // The turned depth comes toward the viewer.
            EXPECT_NEAR(p.near - p0.near, scale * (f.x - f0.x), tolerance)
                << h << ',' << v << ' ' << i;
        }
    }
}

TEST(ReliefRenderer, ATurnedPlateIsCoveredWithoutHolesOrSpill) {
    TestWindow w;
    SetModel(*w, 16, 12);
    ReliefRenderer r = RendererOf(*w);
    const std::uint8_t* memory = nullptr;
    for (const auto& [h, v] :
         {std::pair{30.0, 20.0}, std::pair{-50.0, 35.0}, std::pair{0.0, 0.0}}) {
        const RenderSettings settings{h, v, 1, ColourMode::Clay, 200, 160};
        r.Render(settings);
        if (memory == nullptr) memory = r.Pixels().data();
        EXPECT_EQ(r.Pixels().data(), memory);  // the same picture memory while the size stays
        // The plate's outline: its four corners in order around it.
        ScreenPoint corners[4];
        const Vec3 at[4] = {{0, 0, 0}, {15, 0, 0}, {15, 11, 0}, {0, 11, 0}};
        for (int k = 0; k < 4; ++k) corners[k] = r.Project(at[k], settings);
        const auto inside = [&](double x, double y, double margin) {
            int sign = 0;
            for (int k = 0; k < 4; ++k) {
                const ScreenPoint& a = corners[k];
                const ScreenPoint& b = corners[(k + 1) % 4];
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                const double side = ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / length;
                if (std::fabs(side) < margin) return 0;  // too close to call
                const int s = side > 0 ? 1 : -1;
                if (sign != 0 && s != sign) return -1;
                sign = s;
            }
            return 1;
        };
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) {
                const int where = inside(x + 0.5, y + 0.5, 0.1);
                if (where == 0) continue;
                ASSERT_EQ(Covered(r, x, y), where > 0) << h << ' ' << x << ',' << y;
            }
    }
}

TEST(ReliefRenderer, DepthsThatAreNotNumbersOrHugeNeverLeaveThePicture) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> odd = {nan, inf, -inf, 1e30f, -1e30f, 3e38f, -3e38f, 1e-30f};
    TestWindow w;
    SetModel(*w, 9, 7, [&](int i) { return i % 5 == 0 ? odd[(i / 5) % odd.size()] : 2.0f; });
    ReliefRenderer r = RendererOf(*w);
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{64, 48}})
        for (const auto& [h, v] :
             {std::pair{0.0, 0.0}, std::pair{33.0, -71.0}, std::pair{180.0, 90.0}})
            for (const ColourMode mode : {ColourMode::Photo, ColourMode::Clay, ColourMode::Depth})
                for (const double zoom : {1.0, 16.0}) {
                    r.Render({h, v, zoom, mode, width, height});
                    ASSERT_EQ(r.Width(), width);
                    ASSERT_EQ(r.Height(), height);
                    ASSERT_EQ(r.Pixels().size(), 3u * width * height);
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x) {
                            if (Covered(r, x, y)) {
                                ASSERT_TRUE(std::isfinite(r.Depths()[y * width + x]));
                            } else {
                                ASSERT_EQ(PixelAt(r, x, y), FrameBuffer::Background(y, height));
                            }
                        }
                }
}

TEST(ReliefRenderer, ReliefsWithoutCellsAndPictureSizesOutOfRangeDrawNothing) {
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 1}, std::pair{1, 6}}) {
        TestWindow w;
        SetModel(*w, width, height, [](int i) { return static_cast<float>(i); });
        ReliefRenderer r = RendererOf(*w);
        r.Render({10, 20, 1, ColourMode::Photo, 40, 30});
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_FALSE(Covered(r, x, y));
    }
    TestWindow w;
    SetModel(*w, 5, 5);
    ReliefRenderer r = RendererOf(*w);
    for (const auto& [width, height] :
         {std::pair{0, 10}, std::pair{10, -3}, std::pair{8193, 10}, std::pair{10, 8193}}) {
        r.Render({0, 0, 1, ColourMode::Photo, width, height});
        EXPECT_EQ(r.Width(), 0);
        EXPECT_TRUE(r.Pixels().empty());
        EXPECT_TRUE(r.Depths().empty());
    }
}

}  // namespace
