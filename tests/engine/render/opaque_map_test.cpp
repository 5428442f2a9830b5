#include "engine/render/images/opaque_map.h"

#include <gtest/gtest.h>

namespace brambleton {
namespace {

TEST(OpaqueMapTest, CoversOnlyWhereEveryPixelWithinReachIsOpaque) {
    // 20 x 10, opaque but for one clear pixel at column 15, row 2 from the top, and a nearly opaque one at 3, 8.
    Picture picture({20, 10}, Color::White);
    picture.At(15, 2).a = 0;
    picture.At(3, 8).a = 254;
    const OpaqueMap map(picture);
    const struct {
        Rect area;
        float reach;
        bool covered;
    } cases[] = {
        {{{0.25f, 0.3f}, {0.65f, 1}}, 0, true},      // columns 5-13, clear of both
        {{{0.25f, 0.3f}, {0.65f, 1}}, 1.5f, false},  // the reach meets column 15
        {{{0.8f, 0.5f}, {0.85f, 0.6f}}, 0, true},    // below the clear pixel's block
        {{{0.75f, 0.7f}, {0.8f, 0.9f}}, 0, false},   // on it
        {{{0.1f, 0.05f}, {0.2f, 0.15f}}, 0, false},  // 254 is not opaque
        {{{-1, 0.4f}, {0.1f, 1}}, 1, true},          // past the edge, the edge goes on
        {{{0, 0}, {1, 1}}, 0, false},
        {{{0.5f, 0.5f}, {0.4f, 0.6f}}, 0, false},  // empty
    };
    for (const auto& [area, reach, covered] : cases) {
        EXPECT_EQ(map.Covers(area, reach), covered)
            << area.min.x << " " << area.min.y << " - " << area.max.x << " " << area.max.y << " reach " << reach;
    }
    EXPECT_FALSE(OpaqueMap().Covers({{0, 0}, {1, 1}}, 0));
}

}  // namespace
}  // namespace brambleton
