/*
 * Checks the snapping of angles to multiples of 90 degrees, including halves and values a rounding
 * error away from them.
 */
#include "game/core/util/quarter_turn.h"

#include <gtest/gtest.h>

namespace brambleton {
namespace {

TEST(QuarterTurnTest, HalvesGoToTheEvenQuarterEvenWhenReadBackAHairOff) {
    struct Case {
        float degrees;
        float snapped;
    };
    // 45 lies between quarters 0 and 1 and goes to 0, while 135 lies between 1 and 2 and goes to
    // 180.
    for (const Case& c : {
             Case{0, 0},        Case{90, 90},         Case{270, 270},       Case{44.9f, 0},
             Case{45, 0},       Case{45.0000038f, 0}, Case{44.9999962f, 0}, Case{45.1f, 90},
             Case{45.002f, 90}, Case{89.99f, 90},     Case{135, 180},       Case{134.9995f, 180},
             Case{225, 180},    Case{315, 360},       Case{-45, 0},         Case{-45.0000038f, 0},
             Case{-135, -180},  Case{-44.9f, 0},      Case{-45.1f, -90},
         }) {
        EXPECT_EQ(SnapToQuarterTurn(c.degrees), c.snapped) << c.degrees;
    }
}

}  // namespace
}  // namespace brambleton
