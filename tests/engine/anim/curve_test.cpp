/*
 * Checks curves and paths written as text. Each test parses a literal and compares sampled values
 * with ones worked out by hand; the ease functions are also sampled directly.
 */
#include "engine/anim/curve.h"

#include <gtest/gtest.h>

#include "engine/anim/spline.h"
#include "engine/system/text/enum_names.h"
#include "engine/system/text/strings.h"

namespace brambleton {

TEST(Curve, EasesBetweenKeysAndHoldsItsEnds) {
    const Curve curve = Curve::Parse("1: 10, 3: 20, 5: 0 smooth, 6: 7 step");
    // An ease word governs the stretch that ends at its key. At 3.5, a quarter of the way from 20
    // to 0, smooth gives 3/16 - 2/64 = 0.15625, so 20 - 3.125 = 16.875.
    const std::pair<float, float> cases[] = {{-9, 10}, {2, 15}, {3.5f, 16.875f}, {5.99f, 0}, {6, 7}, {99, 7}};
    for (auto [time, value] : cases) EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    EXPECT_EQ(curve.EndTime(), 6);
    EXPECT_EQ(Curve::Parse("").Evaluate(1), 0);
    EXPECT_EQ(Curve::Parse("2.5").Evaluate(1), 2.5f);
}

TEST(Curve, BadTextIsRefused) {
    for (const char* text : {"0 1", "1: 0, 0: 1", "0: 1 wobbly", "0: 1, 2", "0:"}) {
        EXPECT_THROW(Curve::Parse(text), ParseError) << text;
    }
}

TEST(Curve, OnlyTheStepJumps) {
    // Within a thousandth of the range a gradual ease moves by 0.03 at most, while a step moves by
    // its whole height.
    for (Ease ease : EnumValues<Ease>()) {
        float biggest = 0;
        for (int i = 0; i < 1000; ++i) {
            biggest = std::max(biggest, std::abs(Eased(ease, (i + 1) / 1000.0f) - Eased(ease, i / 1000.0f)));
        }
        EXPECT_EQ(biggest > 0.03f, ease == Ease::Step) << EnumName(ease);
    }
}

TEST(Spline, IsMeasuredByDistanceAndWrapsWhenClosed) {
    const Spline line = Spline::Parse("0 0, 1 0, 10 0");
    EXPECT_NEAR(line.At(4).position.x, 4, 1e-3);
    EXPECT_EQ(line.At(50).position, Vec2(10, 0));

    // The last point repeats the first, which closes the ring. Minus a quarter of its length thus
    // wraps to three quarters, at (0, -1), heading along +x.
    const Spline ring = Spline::Parse("1 0, 0 1, -1 0, 0 -1, 1 0");
    EXPECT_NEAR(ring.Length(), 2 * Pi, 0.2);
    const Spline::Pose bottom = ring.At(-ring.Length() / 4);
    EXPECT_NEAR(bottom.position.y, -1, 1e-3);
    EXPECT_NEAR(bottom.Angle(), 0, 0.1);
}

}  // namespace brambleton
