// The repaint timer: one redraw once the window system's repaints settle.
#include <gtest/gtest.h>

#include "support/bmp_builder.h"
#include "support/temp_dir.h"
#include "support/test_window.h"
#include "ui/control_ids.h"

namespace {

// Marks both section views so that a repaint (which clears them) shows.
void Smudge(CZelkDlg& dlg) {
    // Pixel (5, 5) lies inside the clear range of both section views, so a clear turns it white
    // again.
    dlg.m_sideSectionView.SetPixel(5, 5, kBlack);
    dlg.m_topSectionView.SetPixel(5, 5, kBlack);
}

// Works only while no image is loaded. A flat 130 x 150 face has a top section line at y = 5
// running through this pixel, so it would be black after a repaint too.
bool Repainted(const CZelkDlg& dlg) {
    return dlg.m_sideSectionView.GetPixel(5, 5) == kWhite &&
           dlg.m_topSectionView.GetPixel(5, 5) == kWhite;
}

}  // namespace

TEST(RepaintTimer, TicksWithoutPaintsChangeNothing) {
    TestWindow w;
    Smudge(*w);
    // Count and snapshot are equal here, but both are 0. Equality alone must not pass for a
    // settled burst, or an idle window would repaint on every tick.
    for (int i = 0; i < 5; ++i) w->SendTimer(ids::kRepaintTimer);
    EXPECT_FALSE(Repainted(*w));
    EXPECT_EQ(w->m_nPaintCount, 0);
    EXPECT_EQ(w->m_nPaintSnapshot, 0);
}

TEST(RepaintTimer, ABurstOfPaintsGivesOneRepaintOnTheSecondTick) {
    TestWindow w;
    Smudge(*w);
    // Three paints bring the count to 3. The first tick finds 3 against a snapshot of 0 and stores
    // 3; the second finds 3 against 3, repaints and sets both back to 0.
    for (int i = 0; i < 3; ++i) w->SendPaint();
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_FALSE(Repainted(*w)) << "the first tick only records the count";
    EXPECT_EQ(w->m_nPaintSnapshot, 3);
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_TRUE(Repainted(*w));
    EXPECT_EQ(w->m_nPaintCount, 0);
    EXPECT_EQ(w->m_nPaintSnapshot, 0);
    // The repaint left both pixels white, so they are marked again to make a second repaint
    // visible.
    Smudge(*w);
    w->SendTimer(ids::kRepaintTimer);
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_FALSE(Repainted(*w)) << "settled: no further repaint";
}

TEST(RepaintTimer, NoRepaintWhilePaintsKeepArriving) {
    TestWindow w;
    Smudge(*w);
    // Each round adds a paint before its tick, so the snapshot lags by one: in round i = 4 the
    // count is 5 and the snapshot still 4.
    for (int i = 0; i < 10; ++i) {
        w->SendPaint();
        w->SendTimer(ids::kRepaintTimer);
        EXPECT_FALSE(Repainted(*w)) << i;
    }
    // The first tick without a new paint finds 10 against 10 and repaints.
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_TRUE(Repainted(*w));
}

TEST(RepaintTimer, WithNoImageOnlyTheSectionViewsAreCleared) {
    TestWindow w;
    w->m_frontView.SetPixel(3, 3, kBlack);
    w->m_photoView.SetPixel(3, 3, kBlack);
    w->SendPaint();
    w->SendTimer(ids::kRepaintTimer);
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_EQ(w->m_frontView.GetPixel(3, 3), kBlack);
    EXPECT_EQ(w->m_photoView.GetPixel(3, 3), kBlack);
    EXPECT_EQ(w.TakeOutput(), "");
}

TEST(RepaintTimer, AFailedReReadIsReportedOnceAndNotRetriedEveryTick) {
    TestWindow w;
    // The flag is set by hand without a load, which makes the repaint read the picture again from
    // the path set below.
    w->m_bImageLoaded = 1;
    w->m_strSourcePath = "/nonexistent/vornel/face.bmp";
    w->SendPaint();
    w->SendTimer(ids::kRepaintTimer);
    w->SendTimer(ids::kRepaintTimer);
    const std::string first = w.TakeOutput();
    // rfind with position 0 is a starts-with test; the text after the last tab is left open.
    EXPECT_EQ(first.rfind("file-error\t/nonexistent/vornel/face.bmp\t", 0), 0u) << first;
    // The counters go back to 0 even though the read failed. Left at 1 and 1 they would match on
    // every later tick and repeat the message.
    EXPECT_EQ(w->m_nPaintCount, 0);
    EXPECT_EQ(w->m_nPaintSnapshot, 0);
    for (int i = 0; i < 5; ++i) w->SendTimer(ids::kRepaintTimer);
    EXPECT_EQ(w.TakeOutput(), "");
    w->SendPaint();
    w->SendTimer(ids::kRepaintTimer);
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_NE(w.TakeOutput(), "") << "the next window repaint tries again";
}

TEST(RepaintTimer, KeepsTheGridStateAndRedrawsEveryView) {
    TempDir dir;
    BmpBuilder bmp;
    // Wide enough to hold columns 110 and 120, which tell the grid of a load from the grid of a
    // repaint.
    bmp.width = 125;
    bmp.height = 12;
    bmp.color = [](int, int) { return std::vector<std::uint8_t>{200, 100, 50}; };
    const std::string face = dir.Write("face.bmp", bmp.Bytes());
    // Colours are stored row by row, one entry per point: column 110 of stored row 1 is entry 1 *
    // 125 + 110 = 235.
    const auto colourAt = [](const CZelkDlg& d, int column, int storedRow) {
        const std::uint8_t* rgb = d.m_colors[storedRow * d.m_nImageWidth + column];
        return MakeColorRef(rgb[0], rgb[1], rgb[2]);
    };
    const ColorRef picture = MakeColorRef(200, 100, 50);

    TestWindow w;
    w.host.QueueAnswer(face);
    w->SendCommand(ids::kOpenImage);
    EXPECT_EQ(colourAt(*w, 110, 1), picture) << "a load draws grid columns up to 100 only";
    w->m_photoView.SetPixel(5, 5, kBlack);
    w->SendPaint();
    w->SendTimer(ids::kRepaintTimer);
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_EQ(colourAt(*w, 110, 1), kBlack) << "the repaint puts the grid back up to 120";
    EXPECT_EQ(colourAt(*w, 120, 1), kBlack);
    EXPECT_EQ(w->m_photoView.GetPixel(5, 5), picture) << "the photograph is drawn again";

    // From here the repaint has to follow the grid-off state instead of drawing the grid again.
    w->SendCommand(ids::kRemoveGrid);
    w->SendPaint();
    w->SendTimer(ids::kRepaintTimer);
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_EQ(colourAt(*w, 10, 10), picture) << "the grid stays off";
    EXPECT_EQ(w->m_bGridOff, 1);
    EXPECT_TRUE(w.host.ButtonEnabled(ids::kAttachGrid));
    EXPECT_FALSE(w.host.ButtonEnabled(ids::kRemoveGrid));
    EXPECT_EQ(w.TakeOutput(), "");
}
