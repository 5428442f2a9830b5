#include "engine/render/art/atlas.h"

#include <unistd.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <functional>
#include <ranges>
#include <set>
#include <thread>

#include "engine/render/art/art_cache.h"
#include "engine/render/art/image_source.h"
#include "engine/render/art/raster.h"
#include "engine/render/art/svg_file.h"
#include "engine/render/batch.h"
#include "engine/render/drawing_test.h"
#include "engine/render/gl/render_target.h"

namespace brambleton {
namespace {

TEST_F(DrawingTest, LargeArtLosesOnlyItsEmptyParts) {
    Screen::SetSize({1000, 1000});
    const Image hill = Add("hill", "", R"(scale="0.5")")->image;
    auto greenArea = [](const Picture& picture) {
        double area = 0;
        for (Picture::Pixel pixel : picture.Pixels()) area += pixel.ToColor().g * pixel.ToColor().a;
        return area;
    };
    EXPECT_NEAR(greenArea(Renderer::CaptureScreen()), greenArea(hill.Rasterize({1000, 500})), 200);
}

// A texture of large art's own holds only its painted rows and columns. Sampled anywhere, at any level, it must give
// what the whole padded raster would: the same texels inside, and clear ones at its clamped edge as beyond it.
TEST_F(DrawingTest, LargeArtOfItsOwnLeavesOutItsClearEdgesAndSamplesAsTheWholeWould) {
    Picture picture({600, 400});
    for (int row = 250; row < 330; ++row) {
        for (int column = 100; column < 450; ++column) picture.At(column, row) = {40, 200, 90, 255};
    }
    picture.At(99, 249) = {255, 255, 255, 3};  // a faint edge still counts as painted
    const Raster raster(picture);
    const IVec2 padded = raster.PaddedSize(), stored = raster.StoredSize();
    EXPECT_LT(stored.x * stored.y * 3, padded.x * padded.y);
    for (int side : {stored.x, stored.y}) {
        EXPECT_EQ(side % Raster::Grid, 0) << side;
        EXPECT_FALSE(std::has_single_bit(unsigned(side))) << side;
    }

    Texture whole(padded, Texture::Format::Rgba, Raster::Levels), alone(stored, Texture::Format::Rgba, Raster::Levels);
    const TextureRegion wholeRegion = raster.WriteTo(whole, {0, 0}), aloneRegion = raster.WriteAlone(alone);
    // Where the picture's upper left corner lies in each, in texels.
    const Vec2 corner{0, 1};
    const Vec2 offset = wholeRegion.At(corner) * Vec2(padded) - aloneRegion.At(corner) * Vec2(stored);
    const IVec2 from(glm::round(offset));
    EXPECT_LT(glm::distance(Vec2(from), offset), 1e-3f);
    EXPECT_LT(glm::distance(aloneRegion.uv.Size() * Vec2(stored), wholeRegion.uv.Size() * Vec2(padded)), 1e-3f);

    for (int level = 0; level < Raster::Levels; ++level) {
        const IVec2 wholeSize = padded >> level, aloneSize = stored >> level, at = from >> level;
        Picture wholeLevel(wholeSize), aloneLevel(aloneSize);
        whole.Read({0, 0}, wholeSize, wholeLevel.Pixels().data(), level);
        alone.Read({0, 0}, aloneSize, aloneLevel.Pixels().data(), level);
        int painted = 0;
        for (int row = 0; row < wholeSize.y; ++row) {
            for (int column = 0; column < wholeSize.x; ++column) {
                const IVec2 inside = IVec2(column, row) - at;
                const bool kept =
                    glm::all(glm::greaterThanEqual(inside, IVec2(0))) && glm::all(glm::lessThan(inside, aloneSize));
                const Picture::Pixel texel = wholeLevel.At(column, row);
                painted += texel.a != 0;
                ASSERT_EQ(texel, kept ? aloneLevel.At(inside.x, inside.y) : Picture::Pixel{})
                    << "level " << level << " at " << column << ", " << row;
            }
        }
        EXPECT_GT(painted, 0);
        for (int row = 0; row < aloneSize.y; ++row) {
            for (int column : {0, aloneSize.x - 1}) ASSERT_EQ(aloneLevel.At(column, row).a, 0) << level;
        }
        for (int column = 0; column < aloneSize.x; ++column) {
            for (int row : {0, aloneSize.y - 1}) ASSERT_EQ(aloneLevel.At(column, row).a, 0) << level;
        }
    }
}
TEST_F(DrawingTest, RunTimeImageIsDrawnUprightAndFreedWithItsLastHandle) {
    Picture picture({200, 200}, Blue);
    picture.Paste(Picture({200, 100}, Green), {0, 0});
    const Ref<Sprite> sprite = Add("red");
    sprite->image = Image::FromPicture(picture);
    EXPECT_THAT(At(0, 0.5f), Is(Green));
    const size_t bytes = Renderer::LastStatistics().artBytes;
    sprite->image = {};
    EXPECT_THAT(At(0, 0.5f), Is(Black));
    EXPECT_LT(Renderer::LastStatistics().artBytes, bytes);
}

TEST_F(DrawingTest, ArtThatIsNoLongerShownGivesUpItsAtlases) {
    Add("red", R"(order="1")");
    const Ref<Object> crowd = Object::Create("Crowd");
    for (int index = 0; index < 80; ++index) {
        crowd->Add<Sprite>()->image =
            Image::FromSvg("leaf", R"(<svg viewBox="0 0 320 320"><rect width="320" height="320" fill="#0f0"/></svg>)");
    }
    EXPECT_THAT(At(1, 1), Is(Green));
    const size_t crowdedBytes = Renderer::LastStatistics().artBytes;
    crowd->Destroy();
    RunFrames();
    EXPECT_THAT(At(0, 0), Is(Red));
    EXPECT_LT(Renderer::LastStatistics().artBytes, crowdedBytes / 2);

    Screen::SetTextureLimit(2);
    EXPECT_THAT(At(0, 0), Is(Red));
}

/// What an atlas costs at its full height, with its mip levels.
constexpr size_t FullAtlasBytes = size_t{Atlas::Width} * Atlas::Height * 4 / 3 * sizeof(Picture::Pixel);
/// Squares of 338 pixels take 352 with their padding: ten fill an atlas.
constexpr int SquaresInAnAtlas = 10;

Color SquareColor(int index) {
    return Color::Parse(fmt::format("#{:02x}40c0", index * 8));
}

/// Squares of one unit, each of its own colour, all drawn in one place; the last is on top. Colours and orders
/// count on from `first`.
std::vector<Ref<Sprite>> SpawnSquares(Object& parent, int count, int first = 0) {
    std::vector<Ref<Sprite>> squares;
    for (int index = first; index < first + count; ++index) {
        const Ref<Sprite> square = parent.Add<Sprite>();
        square->order = index;
        const std::string svg =
            fmt::format(R"(<svg viewBox="0 0 100 100"><rect width="100" height="100" fill="#{}"/></svg>)",
                        SquareColor(index).ToHex());
        square->image = Image::FromSvg("square", svg);
        squares.push_back(square);
    }
    return squares;
}

TEST_F(DrawingTest, ArtDrawnSharperGivesBackItsOldPlaceInTheAtlas) {
    const Ref<Object> group = Object::Create("Group");
    constexpr int Count = 24;
    SpawnSquares(*group, Count);
    EXPECT_THAT(At(0, 0), Is(SquareColor(Count - 1)));
    // Coming closer, each square is rasterised three times more, the last time at 338 pixels square: in all more
    // than the three atlases that the last size needs hold, unless the old places are taken again.
    for (float scale : {6.0f, 9.0f, 13.0f}) {
        group->SetLocalScale(Vec3(scale));
        EXPECT_THAT(At(0, 0), Is(SquareColor(Count - 1))) << scale;
    }
    EXPECT_LE(Renderer::LastStatistics().artBytes, 3 * FullAtlasBytes);
}

TEST_F(DrawingTest, ArtNoLongerDrawnMakesRoomForNewArtInTheSameAtlas) {
    const Ref<Object> first = Object::Create("First");
    const Ref<Object> second = Object::Create("Second");
    // Each square is 338 pixels across, so twenty of them fill two atlases.
    first->SetLocalScale(Vec3(13));
    second->SetLocalScale(Vec3(13));
    const std::vector<Ref<Sprite>> firstSquares = SpawnSquares(*first, 2 * SquaresInAnAtlas);
    EXPECT_THAT(At(0, 0), Is(SquareColor(19)));
    // As at a change of scene: what was drawn a moment ago is still held, and the next scene's art needs its room.
    first->SetActive(false);
    SpawnSquares(*second, 2 * SquaresInAnAtlas);
    EXPECT_THAT(At(0, 0), Is(SquareColor(19)));
    EXPECT_EQ(Renderer::LastStatistics().artBytes, 2 * FullAtlasBytes);

    // The first is rasterised again as it comes back.
    second->SetActive(false);
    first->SetActive(true);
    firstSquares.back()->order = -1;
    EXPECT_THAT(At(0, 0), Is(SquareColor(18)));
    EXPECT_EQ(Renderer::LastStatistics().artBytes, 2 * FullAtlasBytes);
}

/// Large rolling hills, wider than the screen.
Image Hills(const char* fill);

/// A game without a window draws only to take a picture, yet the frames of a cover age the art all the same: once the
/// scene that a picture drew has gone under a cover, neither its large art nor the second atlas that its small art took
/// is kept, though no picture has been taken since and its pictures are still loaded, as the game's named pictures
/// stay. Outside a cover, what the last picture drew is kept.
TEST_F(DrawingTest, WithoutAWindowTheArtOfASceneThatHasGoneIsNotKeptUntilTheNextPicture) {
    const Ref<Object> scene = Object::Create("Scene");
    const Ref<Object> squares = Object::Create("Squares", scene);
    squares->SetLocalScale(Vec3(13));
    std::vector<Image> loaded;
    for (const Ref<Sprite>& square : SpawnSquares(*squares, 2 * SquaresInAnAtlas)) loaded.push_back(square->image);
    const Ref<Sprite> hills = Object::Create("Hills", scene)->Add<Sprite>();
    hills->image = loaded.emplace_back(Hills("#6fbf5a"));
    hills->order = -1;
    EXPECT_THAT(At(0, 0), Is(SquareColor(2 * SquaresInAnAtlas - 1)));
    EXPECT_GT(ArtCache::Instance().TextureBytes(), 2 * FullAtlasBytes) << "two atlases and the hills";

    const size_t pictured = ArtCache::Instance().TextureBytes();
    RunFrames(20);
    EXPECT_EQ(ArtCache::Instance().TextureBytes(), pictured);

    scene->Destroy();
    Renderer::SetCovered(true);
    RunFrames(20);
    Renderer::SetCovered(false);
    RunFrames(2);
    EXPECT_EQ(ArtCache::Instance().TextureBytes(), FullAtlasBytes);

    // What is drawn again is rasterised again.
    Object::Create("Again")->Add<Sprite>()->image = loaded.back();
    EXPECT_THAT(At(0, -4.5f), Is(Color::Parse("#6fbf5a")));
}

TEST_F(DrawingTest, AtlasWhoseArtHasAllGoneIsFreedAndTheRestStillDraws) {
    const Ref<Object> first = Object::Create("First");
    const Ref<Object> second = Object::Create("Second");
    first->SetLocalScale(Vec3(13));
    second->SetLocalScale(Vec3(13));
    SpawnSquares(*first, SquaresInAnAtlas);
    EXPECT_THAT(At(0, 0), Is(SquareColor(SquaresInAnAtlas - 1)));
    EXPECT_EQ(Renderer::LastStatistics().artBytes, FullAtlasBytes);
    // Over the first, so that both are drawn: the second takes an atlas of its own.
    const std::vector<Ref<Sprite>> left = SpawnSquares(*second, SquaresInAnAtlas, SquaresInAnAtlas);
    EXPECT_THAT(At(0, 0), Is(SquareColor(2 * SquaresInAnAtlas - 1)));
    EXPECT_EQ(Renderer::LastStatistics().artBytes, 2 * FullAtlasBytes);

    // The first atlas empties; what lies in the second draws from where it was.
    first->Destroy();
    RunFrames();
    for (int shown = 0; shown < SquaresInAnAtlas; shown += 3) {
        left[shown]->order = 100;
        EXPECT_THAT(At(0, 0), Is(SquareColor(SquaresInAnAtlas + shown))) << shown;
        left[shown]->order = SquaresInAnAtlas + shown;
    }
    EXPECT_EQ(Renderer::LastStatistics().artBytes, FullAtlasBytes);
}

TEST_F(DrawingTest, ArtLeftInTwoAtlasesMovesIntoOneAndStillDraws) {
    const Ref<Object> first = Object::Create("First");
    const Ref<Object> second = Object::Create("Second");
    first->SetLocalScale(Vec3(13));
    second->SetLocalScale(Vec3(13));
    const std::vector<Ref<Sprite>> firstSquares = SpawnSquares(*first, SquaresInAnAtlas);
    const std::vector<Ref<Sprite>> secondSquares = SpawnSquares(*second, SquaresInAnAtlas, SquaresInAnAtlas);
    EXPECT_THAT(At(0, 0), Is(SquareColor(2 * SquaresInAnAtlas - 1)));
    EXPECT_EQ(Renderer::LastStatistics().artBytes, 2 * FullAtlasBytes);

    // Half of each goes: what is left of both fits in one atlas, and moves there after a few frames. It fills
    // more than half of it, so it is not rasterised anew.
    std::vector<Ref<Sprite>> left;
    for (const std::vector<Ref<Sprite>>* squares : {&firstSquares, &secondSquares}) {
        for (int index = 0; index < SquaresInAnAtlas; ++index) {
            if (index % 2 == 0 && (squares == &firstSquares || index < 8)) {
                left.push_back((*squares)[index]);
            } else {
                (*squares)[index]->image = {};
            }
        }
    }
    for (int frame = 0; frame < 12; ++frame) At(0, 0);
    EXPECT_EQ(Renderer::LastStatistics().artBytes, FullAtlasBytes);
    for (const Ref<Sprite>& square : left) {
        const int order = square->order;
        square->order = 100;
        EXPECT_THAT(At(0, 0), Is(SquareColor(order))) << order;
        square->order = order;
    }
}

TEST_F(DrawingTest, ArtOfASceneThatFillsLittleOfTheAtlasMovesIntoALowerOneThatGivesWayToAFullOne) {
    const Ref<Object> group = Object::Create("Group");
    group->SetLocalScale(Vec3(13));
    auto drawsEach = [](const std::vector<Ref<Sprite>>& squares) {
        for (const Ref<Sprite>& square : squares) {
            const int order = square->order;
            square->order = 100;
            EXPECT_THAT(At(0, 0), Is(SquareColor(order))) << order;
            square->order = order;
        }
    };
    // As a scene opens beneath a cover and is shown once the cover has gone.
    Renderer::SetCovered(true);
    std::vector<Ref<Sprite>> squares = SpawnSquares(*group, 2);
    EXPECT_THAT(At(0, 0), Is(SquareColor(1)));
    EXPECT_EQ(Renderer::LastStatistics().artBytes, FullAtlasBytes);
    Renderer::SetCovered(false);
    for (int frame = 0; frame < 8; ++frame) At(0, 0);
    EXPECT_EQ(Renderer::LastStatistics().artBytes, FullAtlasBytes / 2) << "one row of squares, 352 pixels high";
    drawsEach(squares);

    // A lower atlas holds five of them; the sixth brings back one of the full height, and no second one.
    for (const Ref<Sprite>& square : SpawnSquares(*group, 4, 2)) squares.push_back(square);
    EXPECT_THAT(At(0, 0), Is(SquareColor(5)));
    EXPECT_EQ(Renderer::LastStatistics().artBytes, FullAtlasBytes);
    drawsEach(squares);
    for (int frame = 0; frame < 8; ++frame) At(0, 0);
    EXPECT_EQ(Renderer::LastStatistics().artBytes, FullAtlasBytes) << "once a scene is shown, only once";
}

TEST_F(DrawingTest, SmallArtStartsAsSharpAsTheTargetsHeightNeeds) {
    const Image square =
        Image::FromSvg("square", R"(<svg viewBox="0 0 100 100"><rect width="100" height="100" fill="#0f0"/></svg>)");
    // The pixels across that a square of a unit is rasterised at, drawn at `density` on a target of `size`.
    auto pixelsAcross = [&](IVec2 size, float density) {
        ArtCache cache;
        Batch batch(Mat4(1), size);
        cache.BeginFrame(ArtCache::Pace::Exact, size);
        const TextureRegion& region = cache.Find(square, density, batch).region;
        return int(std::lround(region.uv.Size().x * region.texture->Size().x));
    };
    struct Case {
        IVec2 size;
        float density;
        int pixels;
    };
    for (const Case& shown : {Case{{1920, 1080}, 36, 100}, Case{{3840, 2160}, 36, 100}, Case{{1280, 720}, 36, 67},
                              Case{{1280, 720}, 60, 67}, Case{{640, 360}, 36, 67}, Case{{1280, 720}, 80, 104}}) {
        EXPECT_EQ(pixelsAcross(shown.size, shown.density), shown.pixels) << shown.size.y << " " << shown.density;
    }
}

TEST_F(DrawingTest, ArtThatFindsOnlyScatteredRoomIsPackedWithTheRestRatherThanAddingAnAtlas) {
    ArtCache cache;
    Batch batch(Mat4(1), {1280, 720});
    auto square = [](int index, int width) {
        return Image::FromSvg("piece", fmt::format(R"(<svg viewBox="0 0 {} 100"><rect width="{}" height="100"
            fill="#{}"/></svg>)",
                                                   width, width, SquareColor(index).ToHex()));
    };
    std::vector<Image> squares;
    for (int index = 0; index < SquaresInAnAtlas; ++index) squares.push_back(square(index, 100));
    // A square of a unit is rasterised at 338 pixels, so each takes one of the atlas's ten places, five to a row; the
    // wide one needs two side by side.
    auto draw = [&](std::span<const Image> images) {
        cache.BeginFrame(ArtCache::Pace::Exact, {1280, 720});
        std::set<const Texture*> textures;
        for (const Image& image : images) textures.insert(cache.Find(image, 260, batch).region.texture);
        return textures;
    };
    draw(squares);
    EXPECT_EQ(cache.TextureBytes(), FullAtlasBytes);
    // Four go out of sight, which leaves no two free places side by side, nor one beside the room on the right.
    std::vector<Image> shown;
    for (int index : {1, 3, 4, 5, 7, 9}) shown.push_back(squares[index]);
    for (int frame = 0; frame < 5; ++frame) draw(shown);
    shown.push_back(square(SquaresInAnAtlas, 150));
    draw(shown);
    EXPECT_EQ(cache.TextureBytes(), FullAtlasBytes);
    EXPECT_EQ(draw(shown).size(), 1u);
    // Each still shows its own colour, at its own level of detail, where it lies now.
    cache.BeginFrame(ArtCache::Pace::Exact, {1280, 720});
    const std::array indices{1, 3, 4, 5, 7, 9, SquaresInAnAtlas};
    for (size_t index = 0; index < indices.size(); ++index) {
        const TextureRegion& region = cache.Find(shown[index], 260, batch).region;
        for (int level : {0, Raster::Levels - 1}) {
            const Vec2 middle = region.At({0.5f, 0.5f}) * Vec2(region.texture->Size()) / float(1 << level);
            Picture::Pixel pixel;
            region.texture->Read(IVec2(middle), {1, 1}, &pixel, level);
            EXPECT_THAT(pixel.ToColor(), Is(SquareColor(indices[index]))) << indices[index] << " at level " << level;
        }
    }
}

/// In play, art on its way to an atlas is drawn rough meanwhile, from a place of the atlas that is free, rather than
/// from a texture of its own beside it.
TEST_F(DrawingTest, ARoughStandInTakesAFreePlaceInAnAtlas) {
    constexpr IVec2 Target{1280, 720};
    ArtCache cache;
    Batch batch(Mat4(1), Target);
    const Image square = Image::FromSvg("piece", R"(<svg viewBox="0 0 100 100"><rect width="100" height="100"
        fill="#c98a4b"/></svg>)");
    cache.BeginFrame(ArtCache::Pace::Smooth, Target);
    cache.Find(Image::White(), 0, batch);
    ASSERT_EQ(cache.TextureBytes(), FullAtlasBytes);
    // Sharp, the square is 338 pixels across, too many to rasterise in mid-frame.
    const TextureRegion rough = cache.Find(square, 260, batch).region;
    EXPECT_EQ(rough.texture->Size().x, Atlas::Width);
    EXPECT_EQ(cache.TextureBytes(), FullAtlasBytes);
}

/// Art with a texture of its own is made with room for a zoom, but at the size drawn where no zoom can reach it, as
/// on a screen canvas; small art, which shares an atlas, is made alike either way.
TEST_F(DrawingTest, ArtOfItsOwnIsMadeAtTheSizeDrawnWhereNoZoomReachesIt) {
    constexpr IVec2 Target{1280, 720};
    const Image hills = Image::FromSvg("hills", R"(<svg viewBox="0 0 6000 3000"><path fill="#6fbf5a"
        d="M0 1500q700-900 1500 0t1500 0t1500 0t1500 0V3000H0z"/></svg>)");
    const Image sprig = Image::FromSvg("sprig", R"(<svg viewBox="0 0 100 100"><circle cx="50" cy="50" r="40"
        fill="#6fbf5a"/></svg>)");
    // The texels across that the art was made with, drawn `pixels` wide.
    auto madeWith = [&](const Image& image, float pixels, bool zoomable) {
        ArtCache cache;
        Batch batch(Mat4(1), Target);
        batch.SetZoomable(zoomable);
        cache.BeginFrame(ArtCache::Pace::Exact, Target);
        const TextureRegion region = cache.Find(image, pixels / image.Size().x, batch).region;
        return region.uv.Width() * region.texture->Size().x;
    };
    constexpr float HillsDrawn = 900;  // 900 by 450 pixels, too many for an atlas
    EXPECT_NEAR(madeWith(hills, HillsDrawn, false), HillsDrawn, 4);
    EXPECT_GT(madeWith(hills, HillsDrawn, true), 1.25f * HillsDrawn);
    constexpr float SprigDrawn = 200;
    EXPECT_FLOAT_EQ(madeWith(sprig, SprigDrawn, false), madeWith(sprig, SprigDrawn, true));
    EXPECT_GT(madeWith(sprig, SprigDrawn, false), 1.25f * SprigDrawn);
}

/// Every level of a texture, read back.
std::vector<Picture> ReadLevels(const Texture& texture) {
    std::vector<Picture> levels;
    for (int level = 0; level < Raster::Levels; ++level) {
        Picture picture(texture.Size() >> level);
        texture.Read({0, 0}, picture.Size(), picture.Pixels().data(), level);
        levels.push_back(std::move(picture));
    }
    return levels;
}

/// The texture and the parts of `source` at `size`, made whole, and a band at a time.
std::pair<std::vector<Picture>, std::vector<Picture>> MadeWholeAndInBands(const ImageSource& source, IVec2 size,
                                                                          std::vector<Raster::Part>* wholeParts,
                                                                          std::vector<Raster::Part>* bandsParts) {
    const Raster whole(source.Rasterize(size));
    Texture wholeTexture(whole.StoredSize(), Texture::Format::Rgba, Raster::Levels);
    const TextureRegion wholeRegion = whole.WriteAlone(wholeTexture);
    RasterInBands bands(size);
    bands.Gather(source);
    EXPECT_EQ(bands.StoredSize(), whole.StoredSize());
    const auto [first, end] = bands.StoredBands();
    EXPECT_GE(end - first, 3);
    Texture bandsTexture(bands.StoredSize(), Texture::Format::Rgba, Raster::Levels);
    for (int index = first; index < end; ++index) bands.WriteTo(bandsTexture, bands.Make(source, index));
    EXPECT_EQ(bands.Region(bandsTexture).uv.min, wholeRegion.uv.min);
    EXPECT_EQ(bands.Region(bandsTexture).uv.max, wholeRegion.uv.max);
    *wholeParts = whole.PaintedParts();
    *bandsParts = bands.PaintedParts();
    return {ReadLevels(wholeTexture), ReadLevels(bandsTexture)};
}

/// Large art comes to its texture a band of rows at a time; what it makes must be what the whole raster makes, its
/// frame of edge pixels, its levels and the parts that it tells are painted and opaque included.
TEST_F(DrawingTest, ARasterMadeInBandsIsTheRasterMadeWhole) {
    // Clear at the top and the right, then opaque with a clear hole and a half-clear stripe where bands meet; 760 by
    // 500 pads to 768 by 520 in bands of 168 rows, so that the last holds only the frame below the picture.
    class Pattern : public ImageSource {
    public:
        Picture Rasterize(IVec2 size) const override {
            Picture picture(size);
            for (int row = 100; row < size.y; ++row) {
                for (int column = 0; column < 680; ++column) {
                    const auto shade = uint8_t((column * 7 + row * 3) % 256);
                    const uint8_t alpha = row >= 160 && row < 170 ? 128 : 255;
                    picture.At(column, row) = {shade, uint8_t(255 - shade), 90, alpha};
                }
            }
            for (int row = 200; row < 240; ++row) {
                for (int column = 600; column < 660; ++column) picture.At(column, row) = {};
            }
            return picture;
        }
    };
    std::vector<Raster::Part> wholeParts, bandsParts;
    const auto [whole, inBands] = MadeWholeAndInBands(Pattern(), {760, 500}, &wholeParts, &bandsParts);
    for (int level = 0; level < Raster::Levels; ++level) {
        EXPECT_TRUE(std::ranges::equal(whole[level].Pixels(), inBands[level].Pixels())) << "level " << level;
    }
    ASSERT_EQ(bandsParts.size(), wholeParts.size());
    for (size_t index = 0; index < wholeParts.size(); ++index) {
        EXPECT_EQ(bandsParts[index].area.min, wholeParts[index].area.min) << index;
        EXPECT_EQ(bandsParts[index].area.max, wholeParts[index].area.max) << index;
        EXPECT_EQ(bandsParts[index].opaque, wholeParts[index].opaque) << index;
    }

    // Art drawn from its markup draws each band alone, moved up by its first row. The rasteriser steps along an edge
    // in rounded fixed point from the edge's first row, and a band starts an edge that crosses into it afresh, so a
    // few pixels along such an edge come out a little apart from the whole picture's.
    const auto hills = SvgFile("hills.svg", R"(<svg viewBox="0 0 6000 3000"><path fill="#6fbf5a" stroke="#3b2a43"
        stroke-width="40" d="M0 1500q700-900 1500 0t1500 0t1500 0t1500 0V3000H0z"/></svg>)")
                           .Extract("hills", "");
    const auto [wholeHills, hillsInBands] = MadeWholeAndInBands(*hills, {1224, 612}, &wholeParts, &bandsParts);
    const auto differ = std::ranges::count_if(
        std::views::iota(size_t{0}, wholeHills[0].Pixels().size()),
        [&](size_t pixel) { return wholeHills[0].Pixels()[pixel] != hillsInBands[0].Pixels()[pixel]; });
    EXPECT_LT(differ, std::ssize(wholeHills[0].Pixels()) / 1000);
    EXPECT_EQ(bandsParts.size(), wholeParts.size());
}

/// In play, large art is drawn rough at first and sharp once the thread aside has rasterised it.
TEST_F(DrawingTest, LargeArtGoneFromSightBeforeItIsSharpIsNotMadeSharp) {
    constexpr IVec2 Target{1280, 720};
    using Clock = std::chrono::steady_clock;
    // The bytes of the rough art, and those once the frames stop waiting, which they do when it changes. Out of sight,
    // the art is drawn in the first frame only, and the frames after the second wait `pause` first.
    auto play = [&](bool inSight, Clock::duration most, Clock::duration pause = {}) {
        ArtCache cache;
        Batch batch(Mat4(1), Target);
        const Image hills = Image::FromSvg("hills", R"(<svg viewBox="0 0 6000 3000"><path fill="#6fbf5a"
            d="M0 1500q700-900 1500 0t1500 0t1500 0t1500 0V3000H0z"/></svg>)");
        cache.BeginFrame(ArtCache::Pace::Smooth, Target);
        cache.Find(hills, 1000, batch);
        const size_t rough = cache.TextureBytes();
        cache.BeginFrame(ArtCache::Pace::Smooth, Target);
        if (inSight) cache.Find(hills, 1000, batch);
        std::this_thread::sleep_for(pause);
        for (const auto end = Clock::now() + most; Clock::now() < end && cache.TextureBytes() == rough;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cache.BeginFrame(ArtCache::Pace::Smooth, Target);
            if (inSight) cache.Find(hills, 1000, batch);
        }
        return std::pair(rough, cache.TextureBytes());
    };
    const auto start = Clock::now();
    const auto [rough, sharp] = play(true, std::chrono::seconds(30));
    EXPECT_GT(sharp, 10 * rough);
    const auto sharpTook = Clock::now() - start;
    // Out of sight from the second frame, for twice as long as the sharp art took to come: its raster is passed over,
    // or, when it comes two frames after the art was last drawn, dropped.
    const auto [roughAgain, after] = play(false, 2 * sharpTook + std::chrono::milliseconds(200));
    EXPECT_EQ(after, roughAgain);
    const auto [roughOnceMore, afterPause] = play(false, std::chrono::milliseconds(50), 2 * sharpTook);
    EXPECT_EQ(afterPause, roughOnceMore);
}

/// Large art: rolling hills of one colour, far wider than the screen.
Image Hills(const char* fill) {
    return Image::FromSvg("hills", fmt::format(R"(<svg viewBox="0 0 6000 3000"><path fill="{}"
        d="M0 1500q700-900 1500 0t1500 0t1500 0t1500 0V3000H0z"/></svg>)",
                                               fill));
}

/// Large art of its own is held at its first level alone while it is drawn no smaller than that level shows alike, and
/// is given its further levels once it is drawn smaller, along either axis: the levels that its raster would write.
TEST_F(DrawingTest, LargeArtOfItsOwnHoldsOnlyItsFirstLevelUntilItIsDrawnSmaller) {
    constexpr IVec2 Target{1280, 720};
    const Image hills = Hills("#6fbf5a");
    ArtCache cache;
    Batch batch(Mat4(1), Target);
    auto draw = [&](float density, std::optional<float> leastDensity = {}) {
        cache.BeginFrame(ArtCache::Pace::Exact, Target);
        return cache.Find(hills, density, batch, leastDensity).region;
    };
    auto bytes = [](const Texture& texture, size_t share) {
        return size_t(texture.Size().x) * texture.Size().y * sizeof(Picture::Pixel) * share / 3;
    };
    const TextureRegion first = draw(20);
    ASSERT_EQ(first.texture->Levels(), 1);
    EXPECT_EQ(cache.TextureBytes(), bytes(*first.texture, 3));
    EXPECT_EQ(draw(16).texture, first.texture);

    const TextureRegion squeezed = draw(16, 6);
    ASSERT_EQ(squeezed.texture->Levels(), Raster::Levels);
    EXPECT_EQ(squeezed.uv.min, first.uv.min);
    EXPECT_EQ(squeezed.uv.max, first.uv.max);
    EXPECT_EQ(cache.TextureBytes(), bytes(*squeezed.texture, 4));
    const IVec2 drawn(glm::round(glm::abs(squeezed.uv.Size()) * Vec2(squeezed.texture->Size())));
    const Raster raster(hills.Rasterize(drawn));
    ASSERT_EQ(raster.StoredSize(), squeezed.texture->Size());
    Texture written(raster.StoredSize(), Texture::Format::Rgba, Raster::Levels);
    raster.WriteAlone(written);
    for (int level = 0; level < Raster::Levels; ++level) {
        const IVec2 size = raster.StoredSize() >> level;
        Picture given(size), wanted(size);
        squeezed.texture->Read({0, 0}, size, given.Pixels().data(), level);
        written.Read({0, 0}, size, wanted.Pixels().data(), level);
        EXPECT_TRUE(std::ranges::equal(given.Pixels(), wanted.Pixels())) << "level " << level;
    }
    EXPECT_EQ(draw(20).texture, squeezed.texture);
}

/// The thread aside rasterises large art one at a time, each asked for once the one before is whole in its texture;
/// until then the art is drawn rough, and the texture that comes a band at a time is never drawn half made.
TEST_F(DrawingTest, LargeArtIsMadeSharpOneAtATime) {
    constexpr IVec2 Target{1280, 720};
    const Image near = Hills("#6fbf5a"), far = Hills("#9aa0b4");
    Batch batch(Mat4(1), Target);
    struct Played {
        size_t first = 0;  ///< Bytes held after the first frame.
        size_t most = 0;
        size_t last = 0;
        std::vector<std::vector<const Texture*>> drawnFrom;  ///< For each image, in turn.
    };
    // Frames a little apart until no raster is on its way.
    auto play = [&](std::initializer_list<const Image*> shown) {
        ArtCache cache;
        Played played;
        played.drawnFrom.resize(shown.size());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            cache.BeginFrame(ArtCache::Pace::Smooth, Target);
            for (size_t index = 0; index < shown.size(); ++index) {
                const Texture* texture = cache.Find(*shown.begin()[index], 1000, batch).region.texture;
                auto& textures = played.drawnFrom[index];
                if (textures.empty() || textures.back() != texture) textures.push_back(texture);
            }
            played.last = cache.TextureBytes();
            if (played.first == 0) played.first = played.last;
            played.most = std::max(played.most, played.last);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (cache.RastersOnTheirWay() && std::chrono::steady_clock::now() < until);
        return played;
    };

    const Played alone = play({&near});
    ASSERT_EQ(alone.drawnFrom[0].size(), 2u);
    const size_t sharp = alone.last;
    EXPECT_GT(sharp, 10 * alone.first);
    // The texture is held from its first band on, beside the rough art.
    EXPECT_EQ(alone.most, sharp + alone.first);

    const Played both = play({&near, &far});
    EXPECT_EQ(both.last, 2 * sharp);
    EXPECT_EQ(both.drawnFrom[0].size(), 2u);
    EXPECT_EQ(both.drawnFrom[1].size(), 2u);
    // At most, the first whole and the second on its way beside its rough art; both on their way at once would hold
    // both rough ones beside them.
    EXPECT_EQ(both.most, 2 * sharp + alone.first);
}

size_t ResidentBytes() {
    size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

/// What was freed among blocks that live on, as a scene's change and its rasters leave it, goes back to the system
/// before large art's texture is made, so that the texture never stands beside it.
TEST_F(DrawingTest, PagesFreedAmongWhatLivesOnGoBackBeforeLargeArtsTextureIsMade) {
    constexpr IVec2 Target{1280, 720};
    const Image hills = Hills("#6fbf5a");
    ArtCache cache;
    Batch batch(Mat4(1), Target);
    auto frame = [&] {
        cache.BeginFrame(ArtCache::Pace::Smooth, Target);
        cache.Find(hills, 1000, batch);
        return cache.TextureBytes();
    };
    const size_t rough = frame();
    // Every other block of a run is freed, below the size that the allocator maps alone, so that what is freed lies
    // between blocks that live on and never at the top of the heap, where the allocator would give it back by itself.
    constexpr size_t BlockBytes = 64 * 1024, Blocks = 512;
    std::vector<std::unique_ptr<char[]>> freed, kept;
    for (size_t block = 0; block < Blocks; ++block) {
        freed.push_back(std::make_unique<char[]>(BlockBytes));
        std::memset(freed.back().get(), 1, BlockBytes);
        kept.push_back(std::make_unique<char[]>(BlockBytes));
    }
    freed.clear();
    const size_t before = ResidentBytes();

    // The texture is made as the first band comes, while the rest are on their way.
    size_t bytes = rough;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         bytes == rough && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        bytes = frame();
    }
    ASSERT_GT(bytes, rough);
    EXPECT_TRUE(cache.RastersOnTheirWay());
    EXPECT_LE(ResidentBytes() + Blocks * BlockBytes * 3 / 4, before + (bytes - rough));
}

/// Draws frames of `frame` until no raster is on its way and what its art holds has stayed the same for more frames
/// than art waits for room, and tells that.
size_t Settle(const ArtCache& cache, const std::function<size_t()>& frame) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    size_t bytes = frame();
    for (int steady = 0; steady < 20 && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const size_t now = frame();
        steady = now == std::exchange(bytes, now) && !cache.RastersOnTheirWay() ? steady + 1 : 0;
    }
    return bytes;
}

/// Under a cover, large art keeps the sharpness it was drawn at and what the last scene left is not kept for its
/// return; once the cover has gone, its own large art goes before the art it uncovered is made sharper.
TEST_F(DrawingTest, LargeArtWaitsUnderACoverWhoseOwnGoesFirstOnceItHasGone) {
    constexpr IVec2 Target{1280, 720};
    const Image cover = Hills("#6fbf5a"), backdrop = Hills("#9aa0b4"), left = Hills("#c98a4b");
    ArtCache cache;
    Batch batch(Mat4(1), Target);
    // Large art at these densities, in pixels to the unit.
    constexpr float Near = 10, Nearer = 20;
    auto frame = [&](std::initializer_list<std::pair<const Image*, float>> shown) {
        cache.BeginFrame(ArtCache::Pace::Smooth, Target);
        for (const auto& [image, density] : shown) cache.Find(*image, density, batch);
        return cache.TextureBytes();
    };
    auto settle = [&](std::initializer_list<std::pair<const Image*, float>> shown) {
        return Settle(cache, [&] { return frame(shown); });
    };

    cache.SetCovered(true);
    const size_t withLeft = settle({{&cover, Near}, {&backdrop, Near}, {&left, Near}});
    const size_t sharp = settle({{&cover, Near}, {&backdrop, Near}});
    EXPECT_LT(sharp, withLeft);
    EXPECT_EQ(settle({{&cover, Near}, {&backdrop, Nearer}}), sharp);

    cache.SetCovered(false);
    frame({{&backdrop, Nearer}});
    const size_t uncovered = frame({{&backdrop, Nearer}});
    EXPECT_LT(uncovered, sharp);
    EXPECT_GT(settle({{&backdrop, Nearer}}), uncovered);
}

/// Under a cover, large art drawn in single frames, as a book may be while the scene changes beneath it, is never seen,
/// so it is not rasterised sharp; drawn in two frames running, it is.
TEST_F(DrawingTest, LargeArtDrawnInSingleFramesUnderACoverIsNotMadeSharp) {
    constexpr IVec2 Target{1280, 720};
    const Image book = Image::FromSvg("book", R"(<svg viewBox="0 0 6000 3000"><path fill="#c98a4b"
        d="M0 1500q700-900 1500 0t1500 0t1500 0t1500 0V3000H0z"/></svg>)");
    ArtCache cache;
    Batch batch(Mat4(1), Target);
    auto frame = [&](bool drawn) {
        cache.BeginFrame(ArtCache::Pace::Smooth, Target);
        if (drawn) cache.Find(book, 1000, batch);
        return cache.TextureBytes();
    };
    cache.SetCovered(true);
    const size_t rough = frame(true);
    for (int round = 0; round < 10; ++round) {
        EXPECT_FALSE(cache.RastersOnTheirWay()) << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame(false);
        EXPECT_EQ(frame(true), rough) << round;
    }
    EXPECT_FALSE(cache.RastersOnTheirWay());
    frame(true);
    EXPECT_TRUE(cache.RastersOnTheirWay());
    EXPECT_GT(Settle(cache, [&] { return frame(true); }), 10 * rough);
}

/// Large art that a zoom of the view could soon show at its sharpest is made that sharp at once, as a level's backdrops
/// are while the camera opens wide, so that zooming in makes no second texture beside the first; art whose sharpest
/// lies beyond such a zoom is made with the usual room and made sharper when the zoom reaches it.
TEST_F(DrawingTest, LargeArtWithinAZoomOfItsSharpestIsMadeThereOnce) {
    constexpr IVec2 Target{1280, 720};
    // 60 by 30 units, at most 30 pixels to the unit by its detail; the hills of the other tests may have as many as
    // 32 on this target, by the pixels one image may have.
    const Image detailed = Image::FromSvg("hills", R"(<svg viewBox="0 0 6000 3000" detail="0.3"><path fill="#6fbf5a"
        d="M0 1500q700-900 1500 0t1500 0t1500 0t1500 0V3000H0z"/></svg>)");
    const Image hills = Hills("#6fbf5a");
    constexpr float Detail = 30;
    struct Zoomed {
        float texelsPerUnit = 0;
        int textures = 0;  ///< Drawn from, in turn, once the art was sharp.
    };
    auto zoom = [&](const Image& image, float from, float to) {
        ArtCache cache;
        Batch batch(Mat4(1), Target);
        Zoomed zoomed;
        const Texture* last = nullptr;
        auto frame = [&](float density) {
            cache.BeginFrame(ArtCache::Pace::Smooth, Target);
            const TextureRegion region = cache.Find(image, density, batch).region;
            zoomed.texelsPerUnit = region.uv.Width() * region.texture->Size().x / image.Size().x;
            return region.texture;
        };
        auto countTexture = [&](float density) {
            const Texture* texture = frame(density);
            zoomed.textures += texture != std::exchange(last, texture);
        };
        Settle(cache, [&] { return last = frame(from), cache.TextureBytes(); });
        for (float density = from; density <= to; density += 1) {
            countTexture(density);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Settle(cache, [&] { return countTexture(to), cache.TextureBytes(); });
        return zoomed;
    };

    const Zoomed within = zoom(detailed, 14, Detail);
    EXPECT_NEAR(within.texelsPerUnit, Detail, 0.5f);
    EXPECT_EQ(within.textures, 0);

    const Zoomed beyond = zoom(detailed, 10, 24);
    EXPECT_GE(beyond.textures, 1);
    EXPECT_NEAR(beyond.texelsPerUnit, Detail, 0.5f);
    EXPECT_NEAR(zoom(detailed, 10, 10).texelsPerUnit, 10 * 1.3f, 0.5f);
    // Art whose detail lies beyond what one image may have keeps the usual room.
    EXPECT_NEAR(zoom(hills, 14, 14).texelsPerUnit, 14 * 1.3f, 0.5f);
}

/// Large art made beneath a cover, as a level's backdrops are while it opens, is not made beside the full atlas: the
/// small art drawn there, the cover's and the scene's, moves into a lower atlas first, with less room to spare than the
/// scene's alone will have, and into a lower one still once the cover has gone with its own.
TEST_F(DrawingTest, LargeArtBeneathACoverComesOnceTheSmallArtHasMovedIntoALowerAtlas) {
    constexpr IVec2 Target{1280, 720};
    const Image backdrop = Hills("#9aa0b4");
    std::vector<Image> dots, cover;
    for (int index = 0; index < 3; ++index) {
        dots.push_back(Image::FromSvg(
            "dot", fmt::format(R"(<svg viewBox="0 0 40 40"><circle cx="20" cy="20" r="20" fill="#{}"/></svg>)",
                               SquareColor(index).ToHex())));
    }
    for (int index = 0; index < 5; ++index) {
        cover.push_back(Image::FromSvg(
            "square", fmt::format(R"(<svg viewBox="0 0 100 100"><rect width="100" height="100" fill="#{}"/></svg>)",
                                  SquareColor(index).ToHex())));
    }
    // Moving art draws a speck, so that the driver gives back the atlas before.
    const RenderTarget target(Target, RenderTarget::Kind::Offscreen);
    target.Bind();
    ArtCache cache;
    Batch batch(Mat4(1), Target);
    size_t most = 0;
    // The squares take 344 by 352 pixels each with their padding and the dots 144 by 144: with the usual room to spare,
    // they would take an atlas of 672 rows. The backdrop is 1200 by 600 pixels at 20 to the unit.
    auto frame = [&](bool covered, bool withBackdrop) {
        cache.BeginFrame(ArtCache::Pace::Smooth, Target);
        for (const Image& square : cover) {
            if (covered) cache.Find(square, 260, batch);
        }
        for (const Image& dot : dots) cache.Find(dot, 260, batch);
        if (withBackdrop) cache.Find(backdrop, 20, batch);
        most = std::max(most, cache.TextureBytes());
        return cache.TextureBytes();
    };

    EXPECT_EQ(Settle(cache, [&] { return frame(true, false); }), FullAtlasBytes);
    cache.SetCovered(true);
    most = 0;
    const size_t covered = Settle(cache, [&] { return frame(true, true); });
    cache.SetCovered(false);
    const size_t uncovered = Settle(cache, [&] { return frame(false, true); });
    const size_t backdropBytes = uncovered - FullAtlasBytes / 6;
    EXPECT_EQ(covered, FullAtlasBytes / 2 + backdropBytes) << "an atlas of 504 rows";
    EXPECT_LT(most, FullAtlasBytes + backdropBytes / 2) << "the backdrop came beside the full atlas";
}

/// Under a cover, sharp art that finds no room in the atlases waits, drawn rough, rather than adding an atlas, as two
/// scenes' art is drawn beneath it; once the cover has gone, it adds one as before.
TEST_F(DrawingTest, SharpArtWithoutRoomWaitsUnderACoverRatherThanAddingAnAtlas) {
    constexpr IVec2 Target{200, 200};
    std::vector<Image> squares;
    for (int index = 0; index <= SquaresInAnAtlas; ++index) {
        squares.push_back(Image::FromSvg(
            "square", fmt::format(R"(<svg viewBox="0 0 100 100"><rect width="100" height="100" fill="#{}"/></svg>)",
                                  SquareColor(index).ToHex())));
    }
    ArtCache cache;
    Batch batch(Mat4(1), Target);
    // Drawn at 338 pixels across, beyond what is rasterised in mid-frame.
    auto frame = [&](size_t count) {
        cache.BeginFrame(ArtCache::Pace::Smooth, Target);
        for (size_t index = 0; index < count; ++index) cache.Find(squares[index], 260, batch);
        return cache.TextureBytes();
    };
    EXPECT_EQ(Settle(cache, [&] { return frame(SquaresInAnAtlas); }), FullAtlasBytes);
    cache.SetCovered(true);
    EXPECT_LT(Settle(cache, [&] { return frame(squares.size()); }), 2 * FullAtlasBytes);
    cache.SetCovered(false);
    EXPECT_GE(Settle(cache, [&] { return frame(squares.size()); }), 2 * FullAtlasBytes);
}

/// Art drawn at once, small enough to rasterise in mid-frame, likewise waits under a cover for room in the atlases,
/// drawn from a texture of its own, rather than adding one; once the cover has gone, it adds one as before.
TEST_F(DrawingTest, ArtDrawnAtOnceWithoutRoomWaitsUnderACoverRatherThanAddingAnAtlas) {
    constexpr IVec2 Target{200, 200};
    // Drawn at 140 pixels across and wanted at 182, which is rasterised in mid-frame.
    constexpr float Drawn = 140;
    std::vector<Image> squares;
    auto square = [&](size_t index) -> const Image& {
        while (squares.size() <= index) {
            squares.push_back(Image::FromSvg(
                "square", fmt::format(R"(<svg viewBox="0 0 100 100"><rect width="100" height="100" fill="#{}"/></svg>)",
                                      SquareColor(int(squares.size() % 32)).ToHex())));
        }
        return squares[index];
    };
    Batch batch(Mat4(1), Target);
    auto frame = [&](ArtCache& cache, size_t count) {
        cache.BeginFrame(ArtCache::Pace::Smooth, Target);
        for (size_t index = 0; index < count; ++index) cache.Find(square(index), Drawn, batch);
        return cache.TextureBytes();
    };
    size_t fit = 0;
    {
        ArtCache cache;
        while (frame(cache, fit + 1) <= FullAtlasBytes) ++fit;
    }
    ASSERT_GT(fit, 20u);

    ArtCache cache;
    frame(cache, fit);
    EXPECT_EQ(frame(cache, fit), FullAtlasBytes);
    cache.SetCovered(true);
    for (int round = 0; round < 20; ++round) EXPECT_LT(frame(cache, fit + 2), 2 * FullAtlasBytes) << round;
    EXPECT_GT(frame(cache, fit + 2), FullAtlasBytes);
    cache.SetCovered(false);
    EXPECT_GE(Settle(cache, [&] { return frame(cache, fit + 2); }), 2 * FullAtlasBytes);
}

/// Large art out of sight is kept for its return up to about a screen's pixels, counting the large art that comes.
TEST_F(DrawingTest, IdleLargeArtMakesRoomForLargeArtThatComesBeyondAScreensWorth) {
    constexpr IVec2 Target{1280, 720};  // About a million pixels kept.
    auto backdrop = [](int width) {
        return Image::FromSvg("backdrop", fmt::format(R"(<svg viewBox="0 0 {} 20" detail="10"><rect width="{}"
            height="20" fill="#a8dcf0"/></svg>)",
                                                      width, width));
    };
    // The bytes of the art `shown` drawn alone, and those once it comes after `left` was drawn and went from sight.
    auto play = [&](int leftWidth, int shownWidth) {
        const Image left = backdrop(leftWidth);
        const Image shown = backdrop(shownWidth);
        ArtCache alone;
        Batch batch(Mat4(1), Target);
        alone.BeginFrame(ArtCache::Pace::Exact, Target);
        alone.Find(shown, 1000, batch);
        ArtCache cache;
        cache.BeginFrame(ArtCache::Pace::Exact, Target);
        cache.Find(left, 1000, batch);
        for (int frame = 0; frame < 5; ++frame) cache.BeginFrame(ArtCache::Pace::Exact, Target);
        cache.Find(shown, 1000, batch);
        return std::pair(alone.TextureBytes(), cache.TextureBytes());
    };
    struct Case {
        int leftWidth;
        int shownWidth;
        bool leftKept;
    };
    // Rasterised at ten pixels to the width given and 200 high: 0.3 and 0.4 million pixels fit beside each other, but
    // not 0.7 and 0.4, nor 0.3 and 0.8.
    for (const Case& shown : {Case{150, 200, true}, Case{350, 200, false}, Case{150, 400, false}}) {
        const auto [alone, both] = play(shown.leftWidth, shown.shownWidth);
        if (shown.leftKept) {
            EXPECT_GT(both, alone) << shown.leftWidth << " then " << shown.shownWidth;
        } else {
            EXPECT_EQ(both, alone) << shown.leftWidth << " then " << shown.shownWidth;
        }
    }
}

/// Of large art that went from sight in the same frame, what was first asked for goes first, wherever the pictures lie
/// in memory.
TEST_F(DrawingTest, IdleLargeArtLastUsedTogetherGoesInTheOrderItCame) {
    constexpr IVec2 Target{1280, 720};  // About a million pixels kept.
    auto backdrop = [](int width, const char* fill) {
        return Image::FromSvg("backdrop", fmt::format(R"(<svg viewBox="0 0 {} 20" detail="10"><rect width="{}"
            height="20" fill="{}"/></svg>)",
                                                      width, width, fill));
    };
    Batch batch(Mat4(1), Target);
    // Each round's pictures lie elsewhere in memory, so that an order by address would differ between them.
    for (int round = 0; round < 8; ++round) {
        const Image first = backdrop(150, "#a8dcf0"), second = backdrop(150, "#f0dca8");
        const Image shown = backdrop(200, "#dcf0a8");
        ArtCache cache;
        cache.BeginFrame(ArtCache::Pace::Exact, Target);
        cache.Find(first, 1000, batch);
        cache.Find(second, 1000, batch);
        for (int frame = 0; frame < 5; ++frame) cache.BeginFrame(ArtCache::Pace::Exact, Target);
        // 0.3 million pixels each and 0.4 for the one that comes: all three do not fit in what is kept, two of them do.
        cache.Find(shown, 1000, batch);
        const size_t held = cache.TextureBytes();
        cache.Find(second, 1000, batch);
        EXPECT_EQ(cache.TextureBytes(), held) << "round " << round;
        cache.Find(first, 1000, batch);
        EXPECT_GT(cache.TextureBytes(), held) << "round " << round;
    }
}

/// Sharp art that comes between frames must not push out what the last frame drew, or the two take turns for good.
TEST_F(DrawingTest, SharpArtThatFillsAnAtlasComesOnceAndStays) {
    constexpr IVec2 Target{1280, 720};
    constexpr int Count = 14;  // About 400 pixels square each: more than one atlas holds.
    ArtCache cache;
    Batch batch(Mat4(1), Target);
    std::vector<Image> squares;
    for (int index = 0; index < Count; ++index) {
        squares.push_back(Image::FromSvg("square", fmt::format(R"(<svg viewBox="0 0 100 100"><rect width="100"
            height="100" fill="#{}"/></svg>)",
                                                               SquareColor(index).ToHex())));
    }
    auto drawAll = [&] {
        cache.BeginFrame(ArtCache::Pace::Smooth, Target);
        std::vector<const Texture*> textures;
        for (const Image& square : squares) textures.push_back(cache.Find(square, 300, batch).region.texture);
        return textures;
    };
    auto inAtlases = [](const std::vector<const Texture*>& textures) {
        return std::ranges::all_of(textures, [](const Texture* texture) { return texture->Size().x == Atlas::Width; });
    };
    using Clock = std::chrono::steady_clock;
    std::vector<const Texture*> textures = drawAll();
    for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end && !inAtlases(textures);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        textures = drawAll();
    }
    ASSERT_TRUE(inAtlases(textures));
    const size_t bytes = cache.TextureBytes();
    for (int frame = 0; frame < 10; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(drawAll(), textures) << frame;
    }
    EXPECT_EQ(cache.TextureBytes(), bytes);
    EXPECT_EQ(bytes, 2 * FullAtlasBytes);
}

}  // namespace
}  // namespace brambleton
