/*
 * Drives characters with the pad and with direct calls, and checks what they show and sound like:
 * animation states, outfits, skins, spectators, cursors and posted sound events. The helpers read
 * the look back from the live objects as state names and as the images of enabled sprites, so what
 * is compared is what would be drawn. An outfit list has one entry per outfit type, holding a
 * position in the animal's wardrobe or -1 for none. The online tests run the same body on each
 * peer and branch on who owns the guest.
 */
#include "engine/anim/animator.h"
#include "engine/audio/sound_recorder.h"
#include "engine/render/sprite.h"
#include "game/character/art/character_art.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/art/outfits/outfit_manager.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/save_events.h"
#include "game/core/players/spectator.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/net/players/game_player.h"
#include "support/character_test.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

// Positions in the wardrobe of the first animal, which the first player has.
constexpr int Mohawk = 0;
constexpr int Suspenders = 1;
constexpr int Arara = 3;
constexpr int Zombie = 4;

class CharacterLook : public CharacterTest {
protected:
    using CharacterTest::CharacterTest;

    static Animator& AnimatorOf(const Character& character) {
        return *character.FindInChildren<CharacterArt>()->animator;
    }
    // Waits up to three seconds for the state to come by, so consecutive calls check an order of
    // states. States in between that a test does not name go unnoticed.
    bool Reaches(const std::string& state) {
        return WaitUntil([&] { return AnimatorOf(Hero()).StateName() == state; }, 3);
    }

    /// The images of the enabled sprites on and below an object.
    static std::vector<std::string> Shown(const Component& top) {
        // Names keep the order in which the search finds the sprites, and callers compare whole
        // lists, so reordering the children of a character changes the expected values.
        std::vector<std::string> names;
        for (const Sprite* sprite : top.FindAllInChildren<Sprite>()) {
            if (sprite->IsEnabled()) names.push_back(sprite->image.Name());
        }
        return names;
    }

    // Null stands both for an outfit without a sprite and for one whose sprite is disabled, so
    // callers can test the result as "is it visible". The position is not checked and must lie
    // within the wardrobe.
    static Sprite* Worn(const Character& character, int position) {
        Sprite* sprite = character.OutfitArt->outfits[position]->outputSpriteRenderer;
        return sprite && sprite->IsEnabled() ? sprite : nullptr;
    }
};

TEST_F(CharacterLook, TheAnimalActsOutWhatThePlayerDoes) {
    StartCourse();
    const SoundRecorder sounds;
    EXPECT_TRUE(Reaches("Idle"));
    Pad().Tilt({1, 0});
    // The hero needs some speed to the right first, so that the opposite tilt makes it turn.
    RunSeconds(0.3);
    Pad().Tilt({-1, 0});
    EXPECT_TRUE(Reaches("Turn"));
    Pad().Tilt({0, -1});
    EXPECT_TRUE(Reaches("Crouch"));
    Pad().Tilt({0, 1});
    EXPECT_TRUE(Reaches("LookUp"));
    Pad().Tilt({0, 0});

    Pad().Hold(JumpButton);
    for (const char* state : {"Rise", "Apex", "Fall", "Land", "Idle"}) EXPECT_TRUE(Reaches(state)) << state;
    Pad().Release(JumpButton);
    // An ordinary jump passes through Fall without the falling sound. Only the long drop from a
    // height of 25 below reaches Plummet and posts it, once.
    EXPECT_EQ(sounds.TimesPosted("SFX_Vuzurez_Falling"), 0);

    PutSolesAt(Hero(), {0, 25});
    EXPECT_TRUE(Reaches("Plummet"));
    EXPECT_TRUE(Reaches("Idle"));
    EXPECT_EQ(sounds.TimesPosted("SFX_Vuzurez_Falling"), 1);

    Pad().Hold(DanceButton);
    EXPECT_TRUE(Reaches("Dance"));
    Pad().Release(DanceButton);
    // Starts in the air one unit to the right of the wall and pushes left against it, which is
    // what makes the hero slide.
    PutSolesAt(Hero(), {Course::Wall + 1, 10});
    Pad().Tilt({-1, 0});
    EXPECT_TRUE(Reaches("Slide"));
    Pad().Tilt({0, 0});

    StandAt(0);
    Hero().KillCharacter("Spikes", true, 0, true);
    for (const char* state : {"Hurt", "Dead"}) EXPECT_TRUE(Reaches(state)) << state;
    Hero().Enable(false);
    EXPECT_TRUE(Reaches("Idle"));
}

TEST_F(CharacterLook, OutfitsFollowTheBodyAndASkinReplacesIt) {
    StartCourse(4);
    // Reads as nothing for type 0, then suspenders, mohawk and the arara skin for types 1 to 3.
    // Later entries may be left out, and GetOutfitsAsArray gives back all six with -1 in the rest.
    Hero().SetOutfitsFromArray({-1, Suspenders, Mohawk, Arara});
    Hero(1).SetOutfitsFromArray({1, -1, 0});
    Hero(2).SetOutfitsFromArray({2, 1, 0});
    Hero(3).SetOutfitsFromArray({-1, 2, 0, 3});
    Hero(2).SetJetpackPickedUp(true);
    Pad().Tilt({0, -1});
    RunSeconds(0.3);
    Spawn(
        R"(<object name="Eye" position="3 1 -10"><Camera orthographic="true" halfHeight="4" background="#a8dcf0"/></object>)");
    Screenshot("animals_dressed");
    // The plain "animals/vuzurez" picture is missing from this list because the skin is drawn in
    // place of the body. It comes back below once the skin is off.
    EXPECT_EQ(Shown(*Hero().SpriteRenderer()),
              (std::vector<std::string>{"animals/vuzurez/mohawk@crouch", "animals/vuzurez/suspenders@crouch",
                                        "animals/vuzurez/arara@crouch"}));
    // The skin takes the body's place in the drawing order too, so the mohawk has to lie above it.
    EXPECT_GT(Worn(Hero(), Mohawk)->order, Worn(Hero(), Arara)->order);
    EXPECT_EQ(Hero().GetOutfitsAsArray(), (std::vector{-1, Suspenders, Mohawk, Arara, -1, -1}));

    Hero().EnableZombieOutfit(true);
    Hero().SetOutfitsFromArray({99, Mohawk});  // Too short, beyond the wardrobe, and of the wrong type.
    RunFrames();
    EXPECT_EQ(Shown(*Hero().SpriteRenderer()),
              (std::vector<std::string>{"animals/vuzurez@crouch", "animals/zombie@crouch"}));
    // The bad entries end up as -1 and do not disturb the zombie outfit, which was switched on
    // separately and holds the last entry.
    EXPECT_EQ(Hero().GetOutfitsAsArray(), (std::vector{-1, -1, -1, -1, -1, Zombie}));
}

TEST_F(CharacterLook, OutfitsGoWithTheSpectatorAndTheCursor) {
    StartCourse();
    Hero().SetOutfitsFromArray({-1, -1, Mohawk});
    RunFrames();
    Hero().SpectatorImage->Show();
    Hero().OutfitArt->SwitchToSpectator();
    RunFrames(2);
    EXPECT_EQ(Shown(*Hero().SpectatorImage),
              (std::vector<std::string>{"animals/vuzurez@sit1", "animals/vuzurez/mohawk@sit1"}));
    Hero().OutfitArt->SwitchToCharacter();
    // Switching to the spectator moves the outfit's sprite away from the body, so the way back has
    // to hang it under the character's own sprite again.
    EXPECT_EQ(Worn(Hero(), Mohawk)->GetObject().Parent().Get(), &Hero().SpriteRenderer()->GetObject());

    const Ref<PickCursor> cursor = Template<PickCursor>("cursors/pick_cursor").Instantiate();
    // The network number ties the cursor to the hero whose mohawk it should show; the animal alone
    // would not say what is worn.
    cursor->networkNumber = Hero().networkNumber;
    cursor->SetSprites(Animals::VUZUREZ);
    cursor->Enable();
    RunFrames(2);
    EXPECT_TRUE(Contains(Shown(*cursor), "animals/vuzurez/mohawk@cursor-ok"));
    cursor->Disable(false, false);
    RunFrames();
    EXPECT_FALSE(Contains(Shown(*cursor), "animals/vuzurez/mohawk@cursor-ok"));
}

TEST_F(CharacterLook, TheCheatFillsThePickersLists) {
    StartCourse();
    const Ref<OutfitManager> manager = Object::Create("Outfits")->Add<OutfitManager>();
    RunFrames();
    manager->RebuildDatabase();
    const int head = ToInt(OutfitType::Head);
    // The wardrobe has two head outfits and neither is unlocked yet, so the 2 after the event can
    // only come from the cheat.
    EXPECT_EQ(Count(manager->characterOutfitsAll[&Hero()][head]), 2);
    EXPECT_EQ(Count(manager->characterOutfitsUnlocked[&Hero()][head]), 0);

    GameEventManager::SendEvent(CheatUnlockEvent{});
    RunFrames(2);
    EXPECT_EQ(Count(manager->characterOutfitsUnlocked[&Hero()][head]), 2);
}

TEST_F(CharacterLook, GhostsAreFaintAndZombiesSoundLikeZombies) {
    StartCourse();
    Hero().SetOutfitsFromArray({-1, -1, Mohawk});
    Hero().isGhost = true;
    RunSeconds(0.5);
    EXPECT_EQ(Worn(Hero(), Mohawk)->color.a, GameSettings::GetInstance().ghostAlpha);

    const SoundRecorder sounds;
    Hero().audioEvent("_Jump");
    // The ghost flag is still set here, so the expected "Zombie" sound also shows that the zombie
    // wins over the ghost. Passing true on the next call leaves out that part of the name.
    Hero().isZombie = true;
    Hero().audioEvent("_Jump");
    Hero().audioEvent("_Jump", true);
    Hero().SetSprites(Animals::SNAKE);
    // Position 2 of the snake's wardrobe is the hoverboard, which has sounds of its own.
    Hero().SetOutfitsFromArray({2});
    Hero().audioEvent("_Jump", true);
    Hero().SetSprites(Animals::ROBOT);
    // This time the list is set on the player and not on the character, and the skin at position 3
    // still decides both the sound and the localized name.
    Hero().AssociatedGamePlayer()->characterOutfitsList = {-1, -1, -1, 3};
    Hero().audioEvent("_Jump", true);
    EXPECT_EQ(sounds.Events(),
              (std::vector<std::string>{"SFX_Vuzurez_Ghost_Jump", "SFX_Vuzurez_Zombie_Jump", "SFX_Vuzurez_Jump",
                                        "SFX_HoverboardSnake_Jump", "SFX_RegularBunny_Jump"}));
    EXPECT_EQ(Hero().LocalizedName(), "Bunny");
}

TEST_F(CharacterLook, NumbersFromAPeerCannotLeadOutsideTheTables) {
    StartCourse();
    const Ref<Object> treehouse = Object::Create("Treehouse");
    treehouse->SetActive(false);
    LevelSelectController::lastInstance = treehouse->Add<LevelSelectController>();
    // Nine is a number that no player here has. Setting outfits has to log it and go on, with a
    // level select controller present to be asked.
    Hero().networkNumber = 9;
    const ExpectedLog badNumber("Invalid network number");
    Hero().SetOutfitsFromArray({});

    const ExpectedLog badAnimal("Error getting sprite library for character 77");
    Hero().SetSprites(Animals{77});
    RunFrames(2);
    // The unknown animal is not kept: the character falls back to NONE and is left without outfit
    // art, so code that reads OutfitArt has to expect null.
    EXPECT_EQ(Hero().CharacterSprite, Animals::NONE);
    EXPECT_FALSE(Hero().OutfitArt);
}

class CharacterLookOnline : public CharacterLook {
protected:
    // The 2 reaches CharacterTest through the constructors that CharacterLook inherits.
    CharacterLookOnline() : CharacterLook(2) {}
};

TEST_F(CharacterLookOnline, OthersSeeTheOutfitAndTheBubbleAndHearEachSoundOnce) {
    StartCourse();
    const SoundRecorder sounds;
    const Character& guest = *CharacterNumbered(2);
    peers.Meet();
    // Only the side that is not the host acts. The checks further down run on both, so on the host
    // they see what came over the network.
    if (!peers.IsHost()) {
        Mods().danceInvincibility = true;
        Hero().SetOutfitsFromArray({-1, -1, 0});
        Hero().audioEvent("_Lookup");
        Pad().Hold(DanceButton);
    }
    RunSeconds(1);
    EXPECT_TRUE(Worn(guest, 0));
    EXPECT_EQ(AnimatorOf(guest).StateName(), "Dance");
    EXPECT_TRUE(guest.FindInChildren<CharacterArt>()->InvincibilityBubbleSR->IsEnabled());
    // Exactly one, on either side: a peer that played the sound itself and again on hearing of it
    // would count two.
    EXPECT_EQ(sounds.TimesPosted(fmt::format("SFX_{}_Lookup", guest.CharacterSFXName())), 1);
    peers.Meet();
}

// Someone waiting for their turn stands by as their spectator. Their own peer dresses it; the others, which see the
// body hidden, show none of the outfits.
TEST_F(CharacterLookOnline, OnlyThePlayersOwnPeerDressesTheirSpectator) {
    StartCourse();
    Character& guest = *CharacterNumbered(2);
    const bool own = guest.HasAuthority();
    if (own) guest.SetOutfitsFromArray({-1, -1, Mohawk});
    RunSeconds(1);
    // The mohawk must be visible on both peers before the freeze, or its absence on the other peer
    // later would prove nothing.
    ASSERT_TRUE(Worn(guest, Mohawk));
    peers.Meet();

    // Freezing hides the body, and the checks expect that on the other peer as well after half a
    // second.
    if (own) guest.Freeze(true, false, false);
    RunSeconds(0.5);
    EXPECT_FALSE(guest.Visible());
    // Each peer brings out its own copy of the spectator, so the difference below comes from
    // ownership and not from who made these calls.
    guest.SpectatorImage->Show();
    guest.OutfitArt->SwitchToSpectator();
    RunFrames(2);
    const Vec3 stand = guest.SpectatorImage->GetObject().Position();
    Spawn(fmt::format(
        R"(<object name="Eye" position="{} {} -10"><Camera orthographic="true" halfHeight="2" background="#a8dcf0"/></object>)",
        stand.x, stand.y));
    Screenshot(fmt::format("spectator_on_peer_{}", peers.Index()));
    EXPECT_TRUE(guest.SpectatorImage->SpriteRender()->IsEnabled());
    EXPECT_EQ(Worn(guest, Mohawk) != nullptr, own);
    // The owner sees the animal and its mohawk, two pictures; the other peer sees the animal
    // alone.
    EXPECT_EQ(Count(Shown(*guest.SpectatorImage)), own ? 2 : 1);
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
