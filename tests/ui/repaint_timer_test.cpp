// The repaint timer: one redraw once the window system's repaints settle.
#include <gtest/gtest.h>

#include "support/test_window.h"
#include "ui/control_ids.h"

namespace {

// Marks both section views so that a repaint (which clears them) shows.
void Smudge(CZelkDlg& dlg) {
    dlg.m_sideSectionView.SetPixel(5, 5, kBlack);
    dlg.m_topSectionView.SetPixel(5, 5, kBlack);
}

bool Repainted(const CZelkDlg& dlg) {
    return dlg.m_sideSectionView.GetPixel(5, 5) == kWhite &&
           dlg.m_topSectionView.GetPixel(5, 5) == kWhite;
}

}  // namespace

TEST(RepaintTimer, TicksWithoutPaintsChangeNothing) {
    TestWindow w;
    Smudge(*w);
    for (int i = 0; i < 5; ++i) w->SendTimer(ids::kRepaintTimer);
    EXPECT_FALSE(Repainted(*w));
    EXPECT_EQ(w->m_nPaintCount, 0);
    EXPECT_EQ(w->m_nPaintSnapshot, 0);
}

TEST(RepaintTimer, ABurstOfPaintsGivesOneRepaintOnTheSecondTick) {
    TestWindow w;
    Smudge(*w);
    for (int i = 0; i < 3; ++i) w->SendPaint();
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_FALSE(Repainted(*w)) << "the first tick only records the count";
    EXPECT_EQ(w->m_nPaintSnapshot, 3);
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_TRUE(Repainted(*w));
    EXPECT_EQ(w->m_nPaintCount, 0);
    EXPECT_EQ(w->m_nPaintSnapshot, 0);
    Smudge(*w);
    w->SendTimer(ids::kRepaintTimer);
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_FALSE(Repainted(*w)) << "settled: no further repaint";
}

TEST(RepaintTimer, NoRepaintWhilePaintsKeepArriving) {
    TestWindow w;
    Smudge(*w);
    for (int i = 0; i < 10; ++i) {
        w->SendPaint();
        w->SendTimer(ids::kRepaintTimer);
        EXPECT_FALSE(Repainted(*w)) << i;
    }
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
    w->m_bImageLoaded = 1;
    w->m_strSourcePath = "/nonexistent/vornel/face.bmp";
    w->SendPaint();
    w->SendTimer(ids::kRepaintTimer);
    w->SendTimer(ids::kRepaintTimer);
    const std::string first = w.TakeOutput();
    EXPECT_EQ(first.rfind("file-error\t/nonexistent/vornel/face.bmp\t", 0), 0u) << first;
    EXPECT_EQ(w->m_nPaintCount, 0);
    EXPECT_EQ(w->m_nPaintSnapshot, 0);
    for (int i = 0; i < 5; ++i) w->SendTimer(ids::kRepaintTimer);
    EXPECT_EQ(w.TakeOutput(), "");
    w->SendPaint();
    w->SendTimer(ids::kRepaintTimer);
    w->SendTimer(ids::kRepaintTimer);
    EXPECT_NE(w.TakeOutput(), "") << "the next window repaint tries again";
}
