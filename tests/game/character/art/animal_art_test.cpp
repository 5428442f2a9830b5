/*
 * Checks that the animals' pictures, names and outfits are complete, and that lookups in the
 * sprite catalogue cope with unknown animals. Images are rasterized into a small square and judged
 * by the alpha of their pixels, so a blank or cropped drawing fails without a reference picture.
 * The last test swaps the catalogue that the whole process shares, and has to put it back for
 * whatever runs next.
 */
#include "engine/assets/assets.h"
#include "engine/assets/data_asset.h"
#include "engine/render/images/picture.h"
#include "game/character/art/character_art.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/character.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using AnimalArt = SceneTest;

constexpr int Side = 64;

// Counts pixels that are more than half opaque, so the soft fringe of a shape does not count as
// paint.
int PaintedPixels(const Image& image) {
    const Picture picture = image.Rasterize({Side, Side});
    return std::ranges::count_if(picture.Pixels(), [](Picture::Pixel pixel) { return pixel.a > 128; });
}

// Walks all four borders in one loop. Only a fully opaque pixel counts as a cut, so a shape whose
// soft edge just touches the border still passes.
bool IsCutOff(const Image& image) {
    const Picture picture = image.Rasterize({Side, Side});
    for (int along = 0; along < Side; ++along) {
        for (int edge : {0, Side - 1}) {
            if (picture.At(along, edge).a == 255 || picture.At(edge, along).a == 255) return true;
        }
    }
    return false;
}

TEST_F(AnimalArt, EveryAnimalHasItsPicturesNamesAndWardrobe) {
    const auto& wardrobes = Template<CharacterArt>("character/art")->AllArtmatchers;
    // One animal slot goes without a wardrobe.
    ASSERT_EQ(Count(wardrobes), AnimalSlotCount - 1);
    for (const Template<ArtMatcher>& wardrobe : wardrobes) {
        const Animals animal = wardrobe->CharacterSprite;
        SCOPED_TRACE(EnumName(animal));
        const auto library = CharacterSpriteManager::GetInstance().GetCharacterSprites(animal);
        EXPECT_EQ(library->Portrait.Name(), "animals/" + ToLower(EnumName(animal)) + "@portrait");
        for (const Image& image : {library->Portrait, library->LiveOutline, library->DeadOutline}) {
            // With 64 by 64 pixels this asks for more than 682 painted ones, about a sixth of the
            // square.
            EXPECT_GT(PaintedPixels(image), Side * Side / 6) << image.Name();
            EXPECT_FALSE(IsCutOff(image)) << image.Name();
        }
        for (bool skin : {false, true}) {
            EXPECT_NE(Character::GetLocalizedAnimal(animal, skin), "");
            EXPECT_NE(Character::GetLocalizedAnimalWinMessage(animal, skin), "");
        }
        int flags = 0;
        for (const Outfit* outfit : wardrobe->FindAllInChildren<Outfit>(Inactive::Include)) {
            flags += outfit->OutfitMaskNumber();
            EXPECT_GT(PaintedPixels(outfit->UISprite()), 0);
        }
        // The flags are added, not or-ed, so a repeated flag shifts the total. Five outfits give 1
        // + 2 + 4 + 8 + 16 = 31, and the panda's sixth adds 32 to make 63.
        EXPECT_EQ(flags, animal == Animals::PANDA ? 63 : 31);
    }
}

TEST_F(AnimalArt, NoPoseIsCutOffByItsFrame) {
    for (const std::string& file : Assets::List("art/animals", ".svg")) {
        if (file == "gear" || file == "common" || file == "masked") continue;
        for (const std::string& pose : Image::PosesOf("animals/" + file)) {
            const Image image = Image::Named(fmt::format("animals/{}@{}", file, pose));
            const bool isIcon = image.Size().x <= 1;  // Made for the bare animal, and checked above.
            EXPECT_TRUE(isIcon || !IsCutOff(image)) << image.Name();
        }
    }
}

TEST_F(AnimalArt, ACapeIsCutAwayWhereTheBodyCoversIt) {
    const Picture cape = Image::Named("animals/chameleon/cape@idle1").Rasterize({250, 250});
    // Coordinates are relative to the point (125, 220) of the raster, so (-44, -24) reads pixel
    // (81, 196) and (-12, -36) reads pixel (113, 184).
    auto alphaAt = [&](int x, int y) { return cape.At(x + 125, y + 220).a; };
    EXPECT_EQ(alphaAt(-44, -24), 255);
    EXPECT_EQ(alphaAt(-12, -36), 0);
}

TEST_F(AnimalArt, NoneIsBlankAndAStrangerHasNothing) {
    const CharacterSpriteManager& catalogue = CharacterSpriteManager::GetInstance();
    EXPECT_EQ(PaintedPixels(catalogue.GetCharacterSprites(Animals::NONE)->OKCursor), 0);
    EXPECT_EQ(Character::GetLocalizedAnimal(Animals::NONE, true), "");

    const ExpectedLog complaints("Error getting");
    EXPECT_FALSE(catalogue.GetCharacterSprites(Animals{16}));
    EXPECT_FALSE(catalogue.GetCharaterDeadIcon(Animals{-1}));
    // A number outside the table gets the colour of VUZUREZ instead of nothing, and still logs a
    // complaint: the third of the three counted below.
    EXPECT_EQ(catalogue.GetZombieColour(Animals{99}), catalogue.GetZombieColour(Animals::VUZUREZ));
    EXPECT_EQ(complaints.Count(), 3);
}

TEST_F(AnimalArt, AnInstalledCatalogueAnswersInPlaceOfTheGamesOwn) {
    // Restores the shared catalogue from a destructor, because a failing ASSERT returns from the
    // test early and would otherwise leave the two-animal one installed.
    struct PutBack {
        ~PutBack() { CharacterSpriteManager::SetInstance(LoadData<CharacterSpriteManager>("CharacterSprites")); }
    } putBack;
    const Image horse = CharacterSpriteManager::GetInstance().GetCharaterPortrait(Animals::HORSE);
    // The portraits must differ beforehand, or finding the horse under VUZUREZ after the swap
    // would prove nothing.
    ASSERT_NE(CharacterSpriteManager::GetInstance().GetCharaterPortrait(Animals::VUZUREZ), horse);

    CharacterSpriteManager::SetInstance(LoadData<CharacterSpriteManager>("test/TwoAnimalSprites"));
    const CharacterSpriteManager& catalogue = CharacterSpriteManager::GetInstance();
    EXPECT_EQ(catalogue.GetCharaterPortrait(Animals::VUZUREZ), horse);
    EXPECT_EQ(catalogue.GetZombieColour(Animals::VUZUREZ), Color::Parse("#102030"));
    const ExpectedLog missing("Error getting portrait for character RACCOON");
    EXPECT_FALSE(catalogue.GetCharaterPortrait(Animals::RACCOON)) << "an animal that it lacks has no picture";
}

}  // namespace
}  // namespace brambleton
