/*
 * Poses the animals through their animation states and checks that the graphs show the right
 * animal's pictures and that outfits sit on the body that wears them. One table of wardrobes
 * drives both tests, and its order matters because a part's place in the list gives its flag. The
 * first test collects image names from the body and spectator animators; the second compares
 * rasters of an outfit and of the bare animal in the same pose, pixel by pixel. Both rest on the
 * naming scheme in which the picture's path comes before an '@' and the pose after it.
 */
#include "engine/anim/animator.h"
#include "engine/render/images/picture.h"
#include "engine/render/sprite.h"
#include "game/character/art/character_art.h"
#include "game/character/art/character_sprite_library.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/art/outfits/outfit_parts.h"
#include "game/core/players/spectator.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using AnimalStates = SceneTest;

constexpr int Side = 96;
constexpr int Moments = 4;  ///< Pictures taken through each state.
// A reach of 3 searches a square of 7 by 7 pixels around an outfit's pixel. Both this and the
// pixel thresholds below are tied to a raster of 96 by 96, so a change of Side shifts what they
// mean.
constexpr int Reach = 3;    ///< Pixels that an outfit may stand off its wearer, for an outline's width.
constexpr std::string_view DisplayPose = "display";  ///< Framed on its own, for the outfit picker.

/// The states that every animal acts out, in its body and as a spectator.
constexpr std::string_view BodyStates[] = {"Idle", "Walk",  "Run",    "Turn",   "Rise", "Apex",  "Fall",
                                           "Land", "Slide", "Crouch", "LookUp", "Sit",  "Dance", "Dead"};
constexpr std::string_view SpectatorStates[] = {"Watch", "Cheer", "Reel", "Dead"};

// The parts stand in flag order: index 0 has flag 1, index 4 has flag 16, and the panda's sixth
// part has flag 32. Inserting a name in the middle moves the flags expected of those after it.
struct Wardrobe {
    Animals animal;
    std::vector<std::string_view> parts;
};

/// Every animal's outfits and skin, and the zombie look that each animal can be given.
const Wardrobe Wardrobes[] = {
    {Animals::VUZUREZ, {"Mohawk", "Suspenders", "FootballHelmet", "Arara", "Zombie"}},
    {Animals::HORSE, {"TopHat", "Bowtie", "Zebra", "RaceDay", "Zombie"}},
    {Animals::SHEEP, {"PartyHat", "Sash", "Sunglasses", "BlackSheep", "Zombie"}},
    {Animals::RACCOON, {"Crown", "Necktie", "Hoodie", "RedPanda", "Zombie"}},
    {Animals::CHAMELEON, {"Goggles", "Cape", "Shirt", "Axolotl", "Zombie"}},
    {Animals::SQUIRREL, {"Headphones", "RainBoots", "WingSuit", "Skunk", "Zombie"}},
    {Animals::ROBOT, {"Propeller", "Tutu", "Umbrella", "RegularBunny", "Zombie"}},
    {Animals::ELEPHANT, {"Quillmore_Body", "Quillmore_Head", "Oxpecker", "Mammoth", "Zombie"}},
    {Animals::MONKEY, {"Letterman", "ChefHat", "Backpack", "RobotMonkey", "Zombie"}},
    {Animals::SNAKE, {"Scarf", "Cap", "Hoverboard", "Cobra", "Zombie"}},
    {Animals::HIPPO, {"Boots", "Floater", "Balloon", "Triceratops", "Zombie"}},
    {Animals::TURTLE, {"NinjaMask", "TrojanHelmet", "PirateSuit", "Armadillo", "Zombie"}},
    {Animals::PANDA, {"MailHat", "MailBag", "VikingHat", "Bear", "Zombie", "VikingBody"}},
    {Animals::FOX, {"Headband", "Scarf", "FireTail", "DireWolf", "Zombie"}},
    {Animals::PLATYPUS, {"Pan", "Hood", "JesterBoots", "Toucan", "Zombie"}},
};

std::string Puppet(Animals animal) {
    return "animals/" + ToLower(EnumName(animal));
}

Picture Raster(const std::string& image) {
    return Image::Named(image).Rasterize({Side, Side});
}

int PaintedPixels(const Picture& picture) {
    return std::ranges::count_if(picture.Pixels(), [](Picture::Pixel pixel) { return pixel.a > 128; });
}

/// Whether a painted pixel of `wearer` lies within `Reach` of this one.
bool NearWearer(const Picture& wearer, int x, int y) {
    // Neighbours outside the raster are skipped, so a pixel in a corner is compared only with the
    // part of the square that exists.
    for (int dy = -Reach; dy <= Reach; ++dy) {
        for (int dx = -Reach; dx <= Reach; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < Side && ny < Side && wearer.At(nx, ny).a > 128) return true;
        }
    }
    return false;
}

/// The painted pixels of `outfit` that lie within `Reach` of its wearer, and all of them.
std::pair<int, int> PixelsOnWearer(const Picture& outfit, const Picture& wearer) {
    int near = 0, painted = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            if (outfit.At(x, y).a <= 128) continue;
            ++painted;
            // Adds one when the wearer is close and nothing otherwise, so the first number never
            // exceeds the second.
            near += NearWearer(wearer, x, y);
        }
    }
    return {near, painted};
}

/// The pictures that a graph shows for an animal, a few from each state.
std::vector<std::string> Frames(Animator& animator, Sprite& sprite, std::span<const std::string_view> states) {
    std::vector<std::string> frames;
    for (std::string_view state : states) {
        const std::string name(state);
        EXPECT_TRUE(Contains(animator.StateNames(), name)) << name;
        // A missing state has already been recorded as a failure. Skipping it keeps the animator
        // from being posed in a state that it lacks and lets the remaining ones be checked.
        if (!Contains(animator.StateNames(), name)) continue;
        for (int moment = 0; moment < Moments; ++moment) {
            // Samples the start and the quarters, never the very end: a state of 0.8 seconds is
            // posed at 0, 0.2, 0.4 and 0.6. Names already seen are dropped, so a still state adds
            // one picture.
            animator.Pose(name, animator.StateLength(name) * moment / Moments);
            if (!Contains(frames, sprite.image.Name())) frames.push_back(sprite.image.Name());
        }
    }
    return frames;
}

TEST_F(AnimalStates, EveryAnimalActsOutEveryStateInItsOwnPictures) {
    const Ref<CharacterArt> art = Template<CharacterArt>("character/art").Instantiate();
    Animator& spectator = *art->SpectatorImage->Find<Animator>();
    Sprite& spectatorSprite = *art->SpectatorImage->Find<Sprite>();
    for (const Wardrobe& wardrobe : Wardrobes) {
        SCOPED_TRACE(EnumName(wardrobe.animal));
        const auto library = CharacterSpriteManager::GetInstance().GetCharacterSprites(wardrobe.animal);
        ASSERT_TRUE(library);
        // One instance serves the whole table, so both graphs have to be replaced before any frame
        // is read; otherwise the previous animal's pictures would be collected.
        art->animator->SetGraph(library->CharacterSpriteOverride);
        spectator.SetGraph(library->SpectatorSpriteOverride);

        std::vector<std::string> frames = Frames(*art->animator, *art->sprite, BodyStates);
        std::ranges::copy(Frames(spectator, spectatorSprite, SpectatorStates), std::back_inserter(frames));
        for (const Image& image : {library->OKCursor, library->BadCursor, library->NotebookCursor}) {
            frames.push_back(image.Name());
        }
        for (const std::string& frame : frames) {
            // The '@' belongs to the prefix: it rules out another animal's picture and also an
            // outfit's, whose path goes on with a slash, as in "animals/vuzurez/mohawk@crouch".
            EXPECT_TRUE(frame.starts_with(Puppet(wardrobe.animal) + '@')) << frame;
            // More than 460 of the 9216 pixels, a twentieth, have to be painted.
            EXPECT_GT(PaintedPixels(Raster(frame)), Side * Side / 20) << frame;
        }
    }
}

TEST_F(AnimalStates, EveryOutfitResolvesToArtThatStaysOnItsWearer) {
    const auto& wardrobes = Template<CharacterArt>("character/art")->AllArtmatchers;
    for (const Wardrobe& wardrobe : Wardrobes) {
        SCOPED_TRACE(EnumName(wardrobe.animal));
        const auto found =
            std::ranges::find(wardrobes, wardrobe.animal, [](const auto& w) { return w->CharacterSprite; });
        ASSERT_NE(found, wardrobes.end());
        const auto outfits = (*found)->FindAllInChildren<Outfit>(Inactive::Include);
        const std::string wearer = Puppet(wardrobe.animal);
        std::vector<std::string> poses = Image::PosesOf(wearer);
        // The display pose is framed differently from the others, so its pixels cannot be laid
        // over the wearer's.
        std::erase(poses, DisplayPose);
        std::map<std::string, Picture> bare;
        // The bare animal is drawn once for each pose and reused for all of its outfits.
        for (const std::string& pose : poses) bare.emplace(pose, Raster(fmt::format("{}@{}", wearer, pose)));
        for (size_t bit = 0; bit < wardrobe.parts.size(); ++bit) {
            SCOPED_TRACE(wardrobe.parts[bit]);
            const int flag = 1 << bit;
            ASSERT_EQ(OutfitPartFlag(wardrobe.animal, wardrobe.parts[bit]), flag);
            const auto outfit =
                std::ranges::find_if(outfits, [&](const Ref<Outfit>& o) { return o->OutfitMaskNumber() == flag; });
            ASSERT_NE(outfit, outfits.end());
            // Drops the pose from the picker's image name, leaving a path such as
            // "animals/vuzurez/mohawk" to which any pose can be added.
            const std::string outfitArt(Split((*outfit)->UISprite().Name(), '@').front());
            ASSERT_TRUE(Image::Exists(outfitArt));
            int shown = 0;
            for (const std::string& pose : poses) {
                const Picture worn = Raster(fmt::format("{}@{}", outfitArt, pose));
                // An outfit may be blank in some poses. Those are passed over here, and the count
                // after the loop limits how many there can be.
                if (PaintedPixels(worn) == 0) continue;
                ++shown;
                const auto [near, painted] = PixelsOnWearer(worn, bare.at(pose));
                // One pixel near the body is enough, since hats and balloons stand mostly clear of
                // it. An outfit that hides the body has nothing to be compared with.
                EXPECT_TRUE((*outfit)->hidesAnimalBody || near > 0) << pose;
                // Eyes and stitches lie wholly on the animal, where the look is posed as the animal is.
                if ((*outfit)->outfitType == OutfitType::Zombie) {
                    // With 200 painted pixels, at least 190 have to be near the animal.
                    EXPECT_GE(near, painted * 19 / 20) << pose;
                }
            }
            // The outfit must be visible in more than half of the poses: with 31 of them, in at
            // least 16.
            EXPECT_GT(shown, Count(poses) / 2);
        }
    }
}

}  // namespace
}  // namespace brambleton
