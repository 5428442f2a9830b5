#include "engine/render/art/raster.h"

#include <gtest/gtest.h>

#include <bit>

#include "engine/render/art/atlas.h"

namespace brambleton {
namespace {

bool IsPowerOfTwo(int side) {
    return std::has_single_bit(unsigned(side));
}

// Art in the atlas and art in a texture of its own must be one kind of texture to the driver's compiled shaders.
TEST(RasterTest, PaddedSidesAreNeverPowersOfTwoLikeTheAtlasAndHalveAtEveryLevel) {
    EXPECT_FALSE(IsPowerOfTwo(Atlas::Width));
    EXPECT_FALSE(IsPowerOfTwo(Atlas::Height));
    const struct {
        IVec2 picture;
        IVec2 padded;
    } cases[] = {
        {{248, 100}, {264, 112}},
        {{1, 1}, {24, 24}},
        {{120, 56}, {136, 72}},
        {{1000, 500}, {1008, 512 + 8}},
    };
    for (const auto& [picture, padded] : cases) {
        const IVec2 size = Raster(Picture(picture)).PaddedSize();
        EXPECT_EQ(size, padded) << picture.x << " x " << picture.y;
        for (int side : {size.x, size.y}) {
            EXPECT_FALSE(IsPowerOfTwo(side)) << side;
            EXPECT_EQ(side % Raster::Grid, 0) << side;
        }
    }
}

// Opaque parts are drawn without blending, so every pixel that their filtering reaches at any level must be opaque.
TEST(RasterTest, OpaquePartsHoldOnlyOpaquePixelsAsFarAsFilteringReaches) {
    // Clear above, opaque below, with a clear hole low in the middle.
    Picture picture({400, 300});
    for (int row = 100; row < 300; ++row) {
        for (int column = 0; column < 400; ++column) picture.At(column, row) = {0, 255, 0, 255};
    }
    picture.At(200, 250).a = 0;
    const Raster raster(picture);
    constexpr int Reach = 2 * Raster::Grid;
    int opaqueArea = 0;
    for (const Raster::Part& part : raster.PaintedParts()) {
        const IVec2 from(part.area.min.x * 400, (1 - part.area.max.y) * 300);
        const IVec2 to(part.area.max.x * 400, (1 - part.area.min.y) * 300);
        if (!part.opaque) continue;
        opaqueArea += (to.x - from.x) * (to.y - from.y);
        for (int row = std::max(from.y - Reach, 0); row < std::min(to.y + Reach, 300); ++row) {
            for (int column = std::max(from.x - Reach, 0); column < std::min(to.x + Reach, 400); ++column) {
                ASSERT_EQ(picture.At(column, row).a, 255) << column << ", " << row;
            }
        }
    }
    EXPECT_GT(opaqueArea, 400 * 100);

    Picture small({100, 100}, Color::White);
    EXPECT_TRUE(Raster(small).PaintedParts().at(0).opaque);
    small.At(99, 0).a = 128;
    EXPECT_FALSE(Raster(small).PaintedParts().at(0).opaque);
}

}  // namespace
}  // namespace brambleton
