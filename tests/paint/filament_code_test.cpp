// The painting code of every filament, as slicers read it.
#include <gtest/gtest.h>

#include "paint/filament_code.h"

TEST(FilamentCode, EveryFilamentFromOneToSixteenHasTheSlicersString) {
    const char* const expected[] = {"4",  "8",  "0C", "1C", "2C", "3C", "4C", "5C",
                                    "6C", "7C", "8C", "9C", "AC", "BC", "CC", "DC"};
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(FilamentCode(k), expected[k - 1]) << k;
    EXPECT_EQ(FilamentCode(0), "");
    EXPECT_EQ(FilamentCode(17), "");
}
