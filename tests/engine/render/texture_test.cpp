#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <bit>

namespace brambleton {
namespace {

struct SizeCase {
    IVec2 asked;
    int levels;
    IVec2 made;
};

// Mip-mapped textures are art, in an atlas or on its own, and share one kind of side whatever was asked; pictures of
// one level keep theirs, since what reads them takes the whole texture.
TEST(TextureTest, MipMappedSidesAreNeverPowersOfTwoAndStillHalveEvenly) {
    const SizeCase cases[] = {
        {{2048, 2048}, 4, {2056, 2056}}, {{2048, 512}, 4, {2056, 520}}, {{264, 256}, 4, {264, 264}},
        {{8, 8}, 4, {24, 24}},           {{16, 16}, 2, {18, 18}},       {{1280, 720}, 1, {1280, 720}},
        {{2048, 256}, 1, {2048, 256}},
    };
    for (const auto& [asked, levels, made] : cases) {
        const Texture texture(asked, Texture::Format::Rgba, levels);
        EXPECT_EQ(texture.Size(), made) << asked.x << " x " << asked.y << " in " << levels << " levels";
        if (levels == 1) continue;
        for (int side : {texture.Size().x, texture.Size().y}) {
            EXPECT_FALSE(std::has_single_bit(unsigned(side))) << side;
            EXPECT_EQ(side % (1 << (levels - 1)), 0) << side;
        }
    }
}

}  // namespace
}  // namespace brambleton
