/*
 * Checks how images are named, measured, cut out of a set, put together from rigs and refused when
 * broken, and how pictures are encoded and decoded. Most tests rasterize an image to a small
 * picture and look at single pixels.
 */
#include "engine/render/images/image.h"

#include <gmock/gmock.h>

#include "engine/render/images/picture.h"
#include "engine/scene/frame/frame.h"

namespace brambleton {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(ImageTest, NameGivesIdentityAndMeasures) {
    const Image sky = Image::Named("render/shapes#sky");
    EXPECT_EQ(sky, Image::Named("render/shapes#sky"));
    EXPECT_NE(sky, Image::Named("render/shapes#red"));
    EXPECT_EQ(sky.LocalBounds(), (Rect{{-2, 0}, {2, 8}}));
    EXPECT_EQ(Image::Named("render/acorn").LocalBounds(), Rect::Around({}, {1, 1.2f}));
    EXPECT_FALSE(Image::Exists("render/shapes#absent"));
}

TEST(ImageTest, GradientAndUseSurviveBeingCutOutOfASet) {
    // The gradient runs from red at the top to blue at the bottom, so the middle row, 25 of 50,
    // has about half of 255.
    const Picture sky = Image::Named("render/shapes#sky").Rasterize({30, 50});
    EXPECT_GT(sky.At(15, 1).r, 230);
    EXPECT_NEAR(sky.At(15, 25).r, 128, 12);
    EXPECT_GT(sky.At(15, 48).b, 230);

    // The set's file is forgotten once the frame that read it ends, and read again for the next picture of it.
    Frame::Run(1.0 / 60);
    const Picture posts = Image::Named("render/shapes#posts").Rasterize({20, 20});
    EXPECT_EQ(posts.At(17, 10), Picture::Pixel::From({0, 1, 0}));
    EXPECT_EQ(posts.At(10, 10).a, 0);
}

TEST(ImageTest, BadArtNamesFileAndLine) {
    // Each of these goes wrong on its second line, so one expected place, bad:2:, serves them all.
    for (const char* svg :
         {"<svg viewBox='0 0 1 1'>\n<g></svg>", "<svg viewBox='0 0 1 1'>\n<text/></svg>", "\n<svg viewBox='0 0 0 1'/>",
          "\n<svg viewBox='0 0 9 9' borders='5'/>", "<svg viewBox='0 0 1 1'>\n<use href='#none'/></svg>"}) {
        EXPECT_THAT([&] { Image::FromSvg("bad", svg); }, ThrowsMessage<std::exception>(HasSubstr("bad:2:"))) << svg;
    }
    // An element that uses itself has to end in an error instead of being followed without end.
    EXPECT_ANY_THROW(
        Image::FromSvg("loop", "<svg viewBox='0 0 1 1'><use href='#a'/><g id='a'><use href='#a'/></g></svg>"));
    EXPECT_ANY_THROW(Image::Named("render/absent"));
}

TEST(ImageTest, ARigThatExtendsAnotherAddsLayersToEveryPoseAndReplacesThoseItNames) {
    const auto painted = [](const std::string& image, int x, int y) {
        // Points are given from the middle of the lower edge with y downwards, so -30, -80 is
        // column 20, row 20.
        return Image::Named(image).Rasterize({100, 100}).At(x + 50, y + 100);
    };
    constexpr Picture::Pixel Post{0, 255, 0, 255}, Flag{0, 0, 255, 255};
    EXPECT_EQ(painted("render/post@stand", -30, -80).a, 0);
    EXPECT_NE(painted("render/post@lean", 0, -50), Post);

    // The same point is clear in the plain post, so the flag is a layer that the extending rig
    // adds.
    EXPECT_EQ(painted("render/flagged_post@stand", -30, -80), Flag);
    EXPECT_EQ(painted("render/flagged_post@stand", -5, -80), Post);
    // The plain post is not green here when it leans, so this layer has been replaced. The added
    // flag follows the pose too: it is found at -65 and no longer at -85.
    EXPECT_EQ(painted("render/flagged_post@lean", 0, -50), Post);
    EXPECT_EQ(painted("render/flagged_post@lean", -30, -65), Flag);
    EXPECT_EQ(painted("render/flagged_post@lean", -30, -85).a, 0);
}

TEST(PictureTest, RoundTripsAndRefusesWhatIsTooLargeOrDamaged) {
    Picture picture({64, 32}, {0, 0, 1});
    // Pasted partly outside, the 40 x 20 red picture covers only columns 0 to 31 and rows 0 to 15.
    // That leaves 8, 8 red and 8, 24 blue.
    picture.Paste(Picture({40, 20}, {1, 0, 0}), {-8, -4});
    for (const Bytes& bytes : {picture.EncodePng(), picture.EncodeJpeg(90)}) {
        const std::optional<Picture> decoded = Picture::Decode(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Size(), picture.Size());
        EXPECT_GT(decoded->At(8, 8).r, 240);
        EXPECT_GT(decoded->At(8, 24).b, 240);
        // The limit of 63 is one less than the picture's width.
        EXPECT_FALSE(Picture::Decode(bytes, 63));
        EXPECT_FALSE(Picture::Decode(std::span(bytes).first(40)));
    }
    EXPECT_FALSE(Picture::Decode({}));
}

}  // namespace
}  // namespace brambleton
