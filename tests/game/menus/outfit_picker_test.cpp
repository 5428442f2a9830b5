/*
 * The picker at the wardrobe is fed input events directly and checked against what the animal
 * wears, the counts in its rows and whether the character is let go. The fixture prepares a small
 * wardrobe, has the manager build its lists from what is unlocked, and links picker, wardrobe,
 * player and character before showing the picker. Each choice goes through the picker to the
 * outfits of the animal, which the tests read back by position. The order of that setup matters,
 * because the lists reflect the state at the time they are built.
 */
#include "engine/audio/sound_recorder.h"
#include "engine/render/sprite.h"
#include "engine/ui/label.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/art/outfits/outfit_manager.h"
#include "game/core/players/player.h"
#include "game/input/input_event.h"
#include "game/lobby/treehouse/outfit_change_prop.h"
#include "game/menus/outfits/outfit_controller.h"
#include "game/menus/outfits/outfit_row_controller.h"
#include "game/net/players/lobby_player.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

// Positions in the first animal's wardrobe.
constexpr int Mohawk = 0;
constexpr int Suspenders = 1;
constexpr int Helmet = 2;
constexpr int Macaw = 3;

// Positions of the picker's rows, which are those of the types.
constexpr int BodyRow = 1;
// The picker opens on this row. Row 0 belongs to the accessories, of which the animal has none.
constexpr int HeadRow = 2;
constexpr int SkinRow = 3;

class OutfitPicker : public CharacterTest {
protected:
    /// The first animal has its hats and its braces unlocked, and stands at a wardrobe that opened with Accept.
    void StartAtTheWardrobe(std::vector<int> worn = {}, bool macawByDefault = false) {
        StartCourse();
        if (macawByDefault) Hero().OutfitArt->defaultOutfits = {Outfits()[Macaw]};
        // The macaw stays locked, so the skin row has nothing to choose unless a test forces or
        // unlocks it. That leaves two hats and one pair of braces.
        for (int position : {Mohawk, Helmet, Suspenders}) Outfits()[position]->Unlocked = true;
        manager = Object::Create("Outfits")->Add<OutfitManager>();
        // The lists are built from the unlocked flags as they are now; a flag changed later needs
        // another rebuild.
        manager->RebuildDatabase();

        lobbyPlayer = Object::Create("Lobby Player")->Add<LobbyPlayer>();
        // One entry for each type, in the order of the rows, each a position in the wardrobe or
        // NoOutfit.
        lobbyPlayer->characterOutfitsList = std::move(worn);
        Hero().SetAssociatedLobbyPlayer(lobbyPlayer);
        station = Object::Create("Wardrobe")->Add<OutfitChangeProp>();
        // Accept counts as the key still held from opening, so its first release is not taken as a
        // choice.
        station->usedInputKey = InputKey::Accept;

        picker =
            Template<OutfitController>("menus/outfits/picker").Instantiate({.position = Hero().GetObject().Position()});
        RunFrames();
        // The links are set by hand and have to be complete before Show, which works out from them
        // what is worn and what can be chosen.
        picker->outfitManager = manager;
        picker->outfitChangeProp = station;
        picker->player = lobbyPlayer;
        picker->characterUsing = &Hero();
        Hero().InMenu = true;
        Hero().Freeze(false, false, false);
        picker->SetUseController(Hero().LocalPlayer->UseController());
        picker->Show();
    }

    std::vector<Ref<Outfit>>& Outfits() const { return Hero().OutfitArt->outfits; }

    bool Wears(int position) const { return Outfits()[position]->on; }

    std::string CountOf(int row) const { return picker->outfitRowControllers[row]->amountText->Text(); }

    // The event is returned so that a test can see whether the picker consumed it.
    InputEvent Send(InputKey key, bool down) {
        InputEvent event(1, key, down, true);
        picker->ReceiveEvent(event);
        return event;
    }
    void Tap(InputKey key) {
        Send(key, true);
        Send(key, false);
    }

    Ref<OutfitManager> manager;
    Ref<LobbyPlayer> lobbyPlayer;
    Ref<OutfitChangeProp> station;
    Ref<OutfitController> picker;
};

TEST_F(OutfitPicker, OpensOnTheHatsAndTurnsThroughWhatIsUnlocked) {
    StartAtTheWardrobe();
    EXPECT_EQ(picker->SelectedRow(), HeadRow);
    // The first number is the place in the row, with 0 for nothing worn; the second is how many
    // are unlocked.
    EXPECT_EQ(CountOf(HeadRow), "0/2");
    EXPECT_FALSE(picker->outfitRowControllers[0]->OutfitImage->IsEnabled()) << "the animal has no accessories";

    // Started after the picker has opened, so only the four taps that follow are counted, one
    // sound for each.
    const SoundRecorder sounds;
    Tap(InputKey::OrthoRight);
    EXPECT_TRUE(Wears(Mohawk));
    Tap(InputKey::RotateRight);
    EXPECT_TRUE(Wears(Helmet));
    EXPECT_FALSE(Wears(Mohawk));
    EXPECT_EQ(CountOf(HeadRow), "2/2");
    EXPECT_EQ(picker->outfitRowControllers[HeadRow]->OutfitImage->image, Outfits()[Helmet]->UISprite());
    RunSeconds(0.3);
    // The camera is set to the left of the animal and ten units in front, so that the picker
    // beside it fits in the picture.
    const Vec3 eye = Hero().GetObject().Position() + Vec3(-2.4f, 0.6f, -10);
    Spawn(fmt::format(R"(<object name="Eye" position="{} {} {}"><Camera orthographic="true" halfHeight="3.5"
                                 background="#a8dcf0"/></object>)",
                      eye.x, eye.y, eye.z));
    Screenshot("outfit_picker");

    // One step past the last hat is the empty place, and one step back from there is the last hat
    // again.
    Tap(InputKey::OrthoRight);
    EXPECT_EQ(CountOf(HeadRow), "0/2");
    EXPECT_FALSE(Wears(Helmet));
    Tap(InputKey::OrthoLeft);
    EXPECT_EQ(CountOf(HeadRow), "2/2");
    EXPECT_EQ(Count(sounds.Events()), 4);
}

TEST_F(OutfitPicker, UpAndDownSkipOneRowWithNothingInIt) {
    StartAtTheWardrobe();
    // Up raises the row number: from 2 to 3, then round to 0, which is skipped, and on to 1. The
    // skin row is not skipped although its only outfit is locked.
    Tap(InputKey::OrthoUp);
    EXPECT_EQ(picker->SelectedRow(), SkinRow);
    Tap(InputKey::OrthoUp);
    EXPECT_EQ(picker->SelectedRow(), BodyRow) << "past the empty accessories";
    Tap(InputKey::OrthoRight);
    EXPECT_TRUE(Wears(Suspenders));
    Tap(InputKey::OrthoDown);
    EXPECT_EQ(picker->SelectedRow(), SkinRow) << "past them the other way";
}

TEST_F(OutfitPicker, OpensOnWhatIsWornAndAForcedDefaultCannotBeTakenOff) {
    StartAtTheWardrobe({NoOutfit, Suspenders, Helmet, 99}, true);  // The skin is past the end of the wardrobe.
    // Columns count within the row from 1: the braces are the first of their kind and the helmet,
    // after the mohawk, the second hat.
    EXPECT_EQ(picker->Column(OutfitType::Body), 1);
    EXPECT_EQ(picker->Column(OutfitType::Head), 2);
    EXPECT_EQ(picker->Column(OutfitType::Skin), 1) << "what is out of range counts as nothing, then the default";
    EXPECT_TRUE(Wears(Macaw));

    Tap(InputKey::OrthoUp);
    // With one forced outfit the row has no empty place, so a step either way comes back to 1/1.
    Tap(InputKey::OrthoRight);
    EXPECT_EQ(CountOf(SkinRow), "1/1");
    Tap(InputKey::OrthoLeft);
    EXPECT_EQ(CountOf(SkinRow), "1/1");
}

// The animal beside the picker shows the look it wears, so the look's row has no picture, chosen or not.
TEST_F(OutfitPicker, AnEmptyRowShowsNoneButTheLookIsSeenOnTheAnimal) {
    StartAtTheWardrobe();
    const auto pictureOf = [&](int row) { return picker->outfitRowControllers[row]->OutfitImage->image; };
    // An empty body row has a picture that says "none", while the skin row is given a blank image.
    EXPECT_EQ(pictureOf(BodyRow), Image::Named("menus/outfits#none"));
    EXPECT_EQ(pictureOf(SkinRow), Image());
    Outfits()[Macaw]->Unlocked = true;
    // The rebuild happens with the picker already open, and the next taps must work with the new
    // lists.
    manager->RebuildDatabase();
    Tap(InputKey::OrthoUp);
    Tap(InputKey::OrthoRight);
    ASSERT_TRUE(Wears(Macaw));
    EXPECT_EQ(pictureOf(SkinRow), Image());
    EXPECT_EQ(CountOf(SkinRow), "1/1");
}

TEST_F(OutfitPicker, TheOpeningReleaseIsIgnoredOnceAndAcceptLetsTheCharacterGo) {
    StartAtTheWardrobe();
    Tap(InputKey::OrthoRight);
    // This release belongs to the press that opened the wardrobe and passes through. The tap
    // before it has not used up that exception, as it was another key.
    EXPECT_FALSE(Send(InputKey::Accept, false).Consumed());
    EXPECT_TRUE(picker->UseController());

    EXPECT_TRUE(Send(InputKey::Accept, false).Consumed());
    EXPECT_FALSE(picker->UseController());
    EXPECT_FALSE(Hero().InMenu);
    EXPECT_FALSE(Hero().Frozen());
    EXPECT_FALSE(picker->outfitRowControllers[HeadRow]->OutfitImage->IsEnabled());
}

TEST_F(OutfitPicker, StartClosesItButLeavesTheCharacterHeld) {
    StartAtTheWardrobe();
    // No key is held from opening, so the first release of Start already counts.
    station->usedInputKey = InputKey::NoKey;
    EXPECT_FALSE(Send(InputKey::Start, false).Consumed());
    EXPECT_FALSE(picker->UseController());
    // Unlike Accept, Start neither consumes the event nor frees the character, which stays frozen
    // and in the menu.
    EXPECT_TRUE(Hero().InMenu);
    EXPECT_TRUE(Hero().Frozen());
}

TEST_F(OutfitPicker, ACharacterWithoutListsShowsNothingToChoose) {
    StartAtTheWardrobe();
    manager->characterOutfitsUnlocked.clear();
    Tap(InputKey::OrthoRight);
    // The C++ escape stands for a single backslash, so this text differs from the usual count with
    // its forward slash.
    EXPECT_EQ(CountOf(HeadRow), "0\\0");
    EXPECT_FALSE(Wears(Mohawk));
}

}  // namespace
}  // namespace brambleton
