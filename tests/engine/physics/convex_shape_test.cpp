#include "engine/physics/internal/convex_shape.h"

#include <gtest/gtest.h>

#include <random>

namespace brambleton {
namespace {

/// What `Overlap` answered for one pair before it took any short cut: the distance routine alone.
bool OverlapByDistance(const ConvexShape& a, const ConvexShape& b, float margin) {
    return CoreGap(a, b) <= a.radius + b.radius + margin + ConvexShape::Tolerance;
}

ConvexShape RandomShape(std::mt19937& random, Vec2 near, float reach) {
    std::uniform_real_distribution<float> unit(0, 1);
    const float turn = unit(random) * 6.2831853f;
    const float scale = 0.01f + unit(random) * 4;
    const float stretch = unit(random) < 0.5f ? 1 : -1;  // Mirrored spaces reverse the corners.
    const ShapeSpace space{near + Vec2(unit(random) - 0.5f, unit(random) - 0.5f) * reach,
                           Vec2(std::cos(turn), std::sin(turn)) * scale * stretch,
                           Vec2(-std::sin(turn), std::cos(turn)) * scale};
    const int kind = static_cast<int>(unit(random) * 5);
    if (kind == 0) return ConvexShape::Box(space, {0.001f + unit(random) * 2, 0.001f + unit(random) * 2});
    if (kind == 1) return ConvexShape::Circle(space.origin, unit(random));
    if (kind == 4) return ConvexShape::Capsule(space.origin, space({unit(random), 0}), unit(random) * 0.5f);
    const int corners = 3 + static_cast<int>(unit(random) * 6);
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        const float angle = 6.2831853f * i / corners;
        points.emplace_back(std::cos(angle), std::sin(angle) * (0.2f + unit(random)));
    }
    ConvexShape shape = ConvexShape::Polygon(space, points);
    shape.radius = kind == 3 ? unit(random) * 0.2f : 0;
    return shape;
}

TEST(ConvexShapeTest, OverlapAnswersAsTheDistanceRoutineDoesNearAndFarFromTheOrigin) {
    std::mt19937 random(29);
    std::uniform_real_distribution<float> unit(0, 1);
    int overlapping = 0;
    int apart = 0;
    for (Vec2 near : {Vec2(0, 0), Vec2(130, -70), Vec2(-2500, 900)}) {
        for (float reach : {0.5f, 3.0f, 8.0f}) {
            for (int i = 0; i < 4000; ++i) {
                const ConvexShape a = RandomShape(random, near, reach);
                const ConvexShape b = RandomShape(random, near, reach);
                const float margin = (unit(random) - 0.5f) * 0.1f;
                const bool expected = OverlapByDistance(a, b, margin);
                ASSERT_EQ(Overlap({&a, 1}, {&b, 1}, margin), expected)
                    << "near " << near.x << ", " << near.y << ", pair " << i << ", margin " << margin;
                ++(expected ? overlapping : apart);
            }
        }
    }
    // Both answers must have been given often enough for the comparison to mean anything.
    EXPECT_GT(overlapping, 5000);
    EXPECT_GT(apart, 5000);
}

TEST(ConvexShapeTest, CirclesAboutAShapeAnswerAsTheDistanceRoutineDoesAtEveryGap) {
    // A circle, or a point, whose middle lies at a random way from the core of another shape, just inside, on and just
    // outside the reach at which the two meet, where the short cut for a circle must give way to the routine.
    std::mt19937 random(41);
    std::uniform_real_distribution<float> unit(0, 1);
    int overlapping = 0;
    int apart = 0;
    for (Vec2 near : {Vec2(0, 0), Vec2(130, -70), Vec2(-2500, 900)}) {
        for (int i = 0; i < 3000; ++i) {
            const ConvexShape core = RandomShape(random, near, 1);
            const float angle = unit(random) * 6.2831853f;
            const Vec2 way(std::cos(angle), std::sin(angle));
            const float radius = unit(random) < 0.2f ? 0 : unit(random) * 1.5f;
            const float margin = (unit(random) - 0.5f) * 0.1f;
            // From the core's first corner outward, then back along the way to the distance wanted.
            const float gap = radius + core.radius + margin + (unit(random) - 0.5f) * 4e-4f * (1 + i % 4 * 100);
            const Vec2 start = core.corners[0] + way * 20.0f;
            const ConvexShape probe = ConvexShape::Circle(start, 0);
            const float toCore = CoreGap(probe, core);
            const ConvexShape circle = ConvexShape::Circle(start - way * (toCore - gap), radius);
            const bool expected = OverlapByDistance(circle, core, margin);
            ASSERT_EQ(Overlap({&circle, 1}, {&core, 1}, margin), expected) << "near " << near.x << ", circle " << i;
            ASSERT_EQ(Overlap({&core, 1}, {&circle, 1}, margin), expected) << "near " << near.x << ", circle " << i;
            ++(expected ? overlapping : apart);
        }
    }
    EXPECT_GT(overlapping, 2000);
    EXPECT_GT(apart, 2000);
}

TEST(ConvexShapeTest, ShapesFarOutOfAnyLevelOrNowhereKeepTheDistanceRoutinesAnswer) {
    const float nowhere = std::numeric_limits<float>::quiet_NaN();
    for (float x : {3e7f, 1e30f, std::numeric_limits<float>::infinity(), nowhere}) {
        // Deep into each other, apart and side by side, at sizes that the coordinates can still tell apart.
        const float size = x / 10;
        const ConvexShape a = ConvexShape::Box({{x, 0}}, {size, size});
        for (Vec2 offset : {Vec2(0.25f, 0.125f), Vec2(2, 0), Vec2(1, 0.5f)}) {
            const ConvexShape b = ConvexShape::Box({Vec2(x, 0) + offset * size}, {size, size});
            EXPECT_EQ(Overlap({&a, 1}, {&b, 1}), OverlapByDistance(a, b, 0)) << x << ", " << offset.x;
            const ConvexShape circle = ConvexShape::Circle(Vec2(x, 0) + offset * size, size);
            EXPECT_EQ(Overlap({&a, 1}, {&circle, 1}), OverlapByDistance(a, circle, 0)) << x << ", " << offset.x;
        }
    }
    // A box with one corner that is not a number, and a circle close by its other edges.
    ConvexShape broken = ConvexShape::Box({}, {1, 1});
    broken.corners[2] = {nowhere, nowhere};
    for (Vec2 middle : {Vec2(-0.7f, 0), Vec2(0, -0.7f), Vec2(0.7f, 0), Vec2(0, 0)}) {
        const ConvexShape circle = ConvexShape::Circle(middle, 0.5f);
        EXPECT_EQ(Overlap({&broken, 1}, {&circle, 1}), OverlapByDistance(broken, circle, 0)) << middle.x;
        EXPECT_EQ(Overlap({&circle, 1}, {&broken, 1}), OverlapByDistance(circle, broken, 0)) << middle.x;
    }
}

TEST(ConvexShapeTest, ShapesThatOnlyTouchOrJustMissKeepTheDistanceRoutinesAnswer) {
    // Boxes side by side, a hair apart or a hair into each other, where no point lies deep inside both, and points and
    // segments that stop a hair short of or past the edge of one.
    for (float gap : {-1e-3f, -1e-4f, -1e-5f, 0.0f, 5e-5f, 1e-4f, 1.5e-4f, 1e-3f}) {
        for (float x : {0.0f, 100.0f, -3000.0f}) {
            const ConvexShape a = ConvexShape::Box({{x, 0}}, {1, 1});
            const ConvexShape b = ConvexShape::Box({{x + 1 + gap, 0.3f}}, {1, 1});
            // A point and a segment a hair inside or outside the box's edge, and a circle and a capsule about them.
            const Vec2 edge(x + 0.5f - gap, 0.2f);
            const ConvexShape thin[] = {ConvexShape::Circle(edge, 0), ConvexShape::Circle(edge, 1e-4f),
                                        ConvexShape::Capsule(edge, edge + Vec2(1, 0.1f), 0),
                                        ConvexShape::Capsule(edge + Vec2(0, 0.1f), edge, 0.05f)};
            for (float margin : {0.0f, -0.01f, 0.01f}) {
                EXPECT_EQ(Overlap({&a, 1}, {&b, 1}, margin), OverlapByDistance(a, b, margin))
                    << "gap " << gap << " at " << x << ", margin " << margin;
                for (const ConvexShape& c : thin) {
                    EXPECT_EQ(Overlap({&a, 1}, {&c, 1}, margin), OverlapByDistance(a, c, margin))
                        << "gap " << gap << " at " << x << ", margin " << margin << ", radius " << c.radius;
                    EXPECT_EQ(Overlap({&c, 1}, {&a, 1}, margin), OverlapByDistance(c, a, margin));
                }
            }
        }
    }
}

}  // namespace
}  // namespace brambleton
