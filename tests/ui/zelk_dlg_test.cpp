#include <gtest/gtest.h>

#include "support/test_window.h"
#include "ui/control_ids.h"

TEST(StartUp, ShowsTheStartValues) {
    TestWindow w;
    const DisplayFields& f = w.host.Fields();
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.height, 0);
    EXPECT_EQ(f.angleH, 0);
    EXPECT_EQ(f.angleV, 0);
    EXPECT_EQ(f.heightStep, 5);
    EXPECT_EQ(f.mode, "");
    EXPECT_EQ(f.prompt, "");
    EXPECT_EQ(w.host.WindowTitle(), "Vornel");
    EXPECT_EQ(w.host.TimerPeriod(), 100);
    EXPECT_EQ(w->m_bTimerOn, 0) << "ResetState clears the flag after the timer is started? no: "
                                   "it runs before StartRepaintTimer";
}
