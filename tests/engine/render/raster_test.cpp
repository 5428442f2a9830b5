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
    EXPECT_FALSE(IsPowerOfTwo(Atlas::FirstHeight));
    EXPECT_FALSE(IsPowerOfTwo(Atlas::MostHeight));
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

}  // namespace
}  // namespace brambleton
