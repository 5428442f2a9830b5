/*
 * Follows an unlock from the lobby to the player's profile: a box is popped, falls, opens and
 * grants a level, character or outfit. Most tests put an unlock into the game state, launch a
 * match and find the one box made for it, then pop it by contact or directly and watch its state
 * while time runs. A box that cannot land moves to the middle of the screen instead. The other
 * tests check the library's lookups and texts, and a box in a scene without a match.
 */
#include "game/saves/unlocks/unlock_box.h"

#include "engine/anim/animator.h"
#include "engine/audio/sound_recorder.h"
#include "engine/physics/body.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/state/game_state.h"
#include "game/input/controller_monitor.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/unlocks/unlock_info.h"
#include "game/saves/unlocks/unlock_info_library.h"
#include "game/stage/camera/zoom_camera.h"
#include "support/match_test.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// Counts how often the scoreboard is asked to wait.
class ScoreboardDelays : public Component, public IGameEventListener {
public:
    // Receives events of several kinds through one method, so the cast is checked before the
    // event's own type is read.
    void handleEvent(const GameEvent& event) override {
        const auto* special = event.As<SpecialUIEvent>();
        if (special && special->SpecialUIType == SpecialUIEvent::SpecialUI::SCOREBOARDDELAY) ++count;
    }

    int count = 0;
};

// Shares the path from an earned unlock to a box in a running match. The tests read the live
// profile, so they can set a starting figure before the pop and see the change straight after it.
class UnlockBoxTest : public MatchTest {
protected:
    /// A match in which player 1 has earned `term`, one of the library's descriptions.
    UnLockBox& StartWithUnlock(const std::string& term) {
        Gather();
        // The player's pad is the one that joined the main menu, so the profile is theirs.
        ControllerMonitor::Instance().SetMainMenuController(PlayerManager::GetInstance().GetPlayer(1)->UseController());
        StatTracker::Instance().LoadGameForMainUser();
        StatTracker::Instance().OnLocalPlayerAdded(1);
        const Ref<LobbyPlayer> player = Session().GetLobbyPlayer(1);
        GameState::GetInstance().nextUnlocks[player] = Template<UnLockInfo>("unlocks/library:" + term).Get();
        Launch(GameMode::FREEPLAY);
        EXPECT_TRUE(WaitForPhase(GamePhase::PLACE));
        delays = Object::Create("Delays")->Add<ScoreboardDelays>();
        // The listener joins once placing has begun, so the count covers what the box asks for and
        // nothing from the start of the match.
        GameEventManager::ChangeListener<SpecialUIEvent>(delays.Get(), true);
        const std::vector<Ref<UnLockBox>> boxes = Scene::FindAll<UnLockBox>();
        EXPECT_EQ(boxes.size(), 1u);
        return *boxes.at(0);
    }

    static SaveFileData& Save() { return *StatTracker::Instance().GetSaveFileDataForLocalPlayer(1, false); }

    /// The card's layer and order in the drawing.
    static std::pair<std::string, int> CardPlace(const UnLockBox& box) {
        // The card can be inactive while the box is closed, so the search has to include inactive
        // children.
        const Canvas& card = *box.FindInChildren<Canvas>(Inactive::Include);
        return {card.sortingLayer.Name(), card.order};
    }

    static std::pair<std::string, int> CardAt(const char* layer, int order) { return {layer, order}; }

    static std::string StateOf(const UnLockBox& box) {
        return box.FindInChildren<Animator>(Inactive::Include)->StateName();
    }

    Ref<ScoreboardDelays> delays;
};

TEST_F(UnlockBoxTest, TheLibraryFindsEachKindAndNamesIt) {
    Gather();
    Launch(GameMode::FREEPLAY);
    const UnlockInfoLibrary& library = *UnlockInfoLibrary::Instance();
    EXPECT_EQ(library.GetNumOutfitsForAnimal(Animals::PANDA), 5);
    EXPECT_EQ(library.GetNumOutfitsForAnimal(Animals::NONE), 0);
    EXPECT_EQ(library.GetOutfitUnlock(Animals::HORSE, 2)->UpperString(), "Bow Tie");
    EXPECT_FALSE(library.GetOutfitUnlock(Animals::HORSE, 16)) << "the zombie is no unlock";
    // Outfits are single bits, and 3 is 1 and 2 together, which names no one outfit.
    EXPECT_FALSE(library.GetOutfitUnlock(Animals::HORSE, 3));
    EXPECT_EQ(library.GetCharacterUnlock(Animals::ROBOT)->UpperString(), "Robot Bunny");
    EXPECT_EQ(library.GetLevelUnlock(LevelName::PIER)->UpperString(), "Gull Pier");

    // A reference to the library's own entry, not a copy. The lines below rewrite it step by step
    // to reach the texts for a missing name, level and character.
    UnLockInfo& sign = *library.GetLevelUnlock(LevelName::PIER);
    EXPECT_EQ(sign.SteamNameString(), "");
    sign.DisplayName = "Mo";
    EXPECT_EQ(sign.SteamNameString(), "For Mo");
    sign.AssociatedLevel = LevelName::RANDOM;
    EXPECT_EQ(sign.UpperString(), "no Level?");
    sign.unlockType = UnlockType::Character;
    sign.AssociatedCharacter = Animals::NONE;
    EXPECT_EQ(sign.UpperString(), "No Character. You found a bug");
    EXPECT_EQ(sign.LowerString(), "New friend to play!");
}

TEST_F(UnlockBoxTest, APoppedBoxFallsOpensAndGrantsTheLevel) {
    UnLockBox& box = StartWithUnlock("Levels/OLDMANSION");
    EXPECT_EQ(box.FindInChildren<Label>(Inactive::Include)->Text(), "Creaky House");
    // Starts from a figure other than the one expected later, so the check after the pop sees a
    // real change.
    Save().GetStat(Stats::GamesSinceLastLevelUnlocked).Set(5);

    // Between runs a character passes through it.
    const Vec3 start = box.GetObject().Position();
    box.GetObject().Teleport(ToVec3(CharacterOf(1).GetObject().Position2D() + Vec2(0, 0.5f), start.z));
    RunFrames(3);
    EXPECT_FALSE(box.Popped());

    // Starts listening before the box is touched, as the pop sound comes with the contact.
    const SoundRecorder sounds;
    // The box is taken off the character before it is activated. The next teleport then makes a
    // fresh contact instead of continuing the old one.
    box.GetObject().Teleport(start);
    RunFrames(2);
    box.SetActive(true);
    box.GetObject().Teleport(ToVec3(CharacterOf(1).GetObject().Position2D() + Vec2(0, 0.5f), start.z));
    ASSERT_TRUE(WaitUntil([&] { return box.Popped(); }, 1));
    // The level is granted at the pop and not at the landing, so a box that is lost on its way
    // down has already given its prize.
    EXPECT_TRUE(Save().CheckStatBoolArray(Stats::LevelsUnlocked, ToInt(LevelName::OLDMANSION)));
    EXPECT_EQ(Save().GetStat(Stats::GamesSinceLastLevelUnlocked).count, -1);

    box.GetObject().Teleport(Vec3(4, 3, start.z));  // Off the character's head.
    ASSERT_TRUE(WaitUntil([&] { return box.Landed(); }, 4));
    EXPECT_FALSE(box.Moving());
    EXPECT_EQ(delays->count, 1);
    // Once landed, the body is no longer moved by gravity or by collisions.
    EXPECT_TRUE(box.Find<Body>()->IsKinematic());
    RunSeconds(0.5);
    EXPECT_EQ(StateOf(box), "Open");
    EXPECT_TRUE(Contains(sounds.Events(), "SFX_UnlockBox_Pop"));
    EXPECT_TRUE(Contains(sounds.Events(), "SFX_UnlockBox_HitGround"));
    EXPECT_EQ(CardPlace(box), CardAt("Effects", 15)) << "in front of its box and rays";
    Screenshot("unlock_box_open");

    // It is cleared away with the next placement, which an unpopped one survives.
    Ref<UnLockBox> popped = &box;
    GameEventManager::SendEvent(StartPhaseEvent{GamePhase::PLACE});
    RunFrames(2);
    EXPECT_FALSE(popped);
}

TEST_F(UnlockBoxTest, ABoxThatFallsIntoThePitIsShownMidScreenAndOnlyItsOwnerIsGranted) {
    UnLockBox& box = StartWithUnlock("Outfits/HORSE TopHat");
    // Has to be set before the pop, since the pop is when the prize is granted. The box still
    // plays out in full, but this player's profile stays as it was.
    box.currentUnLockInfo->IsLocal = false;
    box.Pop();
    box.GetObject().Teleport(Vec3(-30, -5, box.GetObject().Position().z));  // Over the pit, past the ground.
    ASSERT_TRUE(WaitUntil([&] { return box.Moving(); }, 3));
    EXPECT_EQ(Save().GetStat(Stats::OutfitsUnlocked).values[ToInt(Animals::HORSE)], 0);

    RunSeconds(3);
    const ZoomCamera& camera = *ZoomCamera::Current();
    // As a child of the camera the box keeps its place on the screen while the camera follows the
    // players.
    EXPECT_EQ(box.GetObject().Parent().Get(), &camera.GetObject());
    EXPECT_NEAR(box.GetObject().Position().x, camera.GetObject().Position().x, 0.01);
    EXPECT_GT(box.GetObject().LocalScale().x, 1);
    EXPECT_EQ(StateOf(box), "OpenCenter");
    EXPECT_EQ(delays->count, 1);
    EXPECT_EQ(CardPlace(box), CardAt("UI 1", 15)) << "in front of the whole level";
    Screenshot("unlock_box_centre");

    Ref<UnLockBox> shown = &box;
    ASSERT_TRUE(WaitUntil([&] { return !shown; }, 10)) << "its clip lets it go";
    EXPECT_EQ(delays->count, 1) << "the end of its fall time starts no second trip to the middle";
}

// The outfit is added as a bit: 4 with 1 gives 5, and a second pop leaves it at 5. Adding the
// number twice would give 6.
TEST_F(UnlockBoxTest, AnOutfitIsGrantedOnceHoweverOftenTheBoxIsPopped) {
    UnLockBox& box = StartWithUnlock("Outfits/HORSE TopHat");
    Save().GetStat(Stats::OutfitsUnlocked).Set(ToInt(Animals::HORSE), 4);
    box.Pop();
    box.Pop();
    EXPECT_EQ(Save().GetStat(Stats::OutfitsUnlocked).values[ToInt(Animals::HORSE)], 5);
}

TEST_F(UnlockBoxTest, ABoxThatNeverLandsGoesToTheMiddleAfterItsTime) {
    UnLockBox& box = StartWithUnlock("Characters/FOX");
    box.Pop();
    // Without gravity the box does not reach the ground, so the time limit alone can end its fall.
    // The checks on both sides put that limit between 6.5 and 7.5 seconds.
    box.Find<Body>()->SetGravityScale(0);
    RunSeconds(6.5);
    EXPECT_FALSE(box.Moving());
    RunSeconds(1);
    EXPECT_TRUE(box.Moving());
    // Moving to the middle counts as having landed, so code that waits for the landing is not held
    // up by a box that never touched the ground.
    EXPECT_TRUE(box.Landed());
    EXPECT_TRUE(Save().CheckStatBoolArray(Stats::CharactersUnlocked, ToInt(Animals::FOX)));
    EXPECT_EQ(Save().GetStat(Stats::GamesSinceLastCharacterLevelUnlocked).count, 0);
}

// Has no match and so no zoom camera for the box to move to.
class UnlockBoxAlone : public Playtest {};

TEST_F(UnlockBoxAlone, WithoutACameraItOpensWhereItIs) {
    Ref<UnLockBox> box = Template<UnLockBox>("unlocks/box").Instantiate({.position = Vec3(3, 2, 0)});
    RunFrames();
    box->Pop();
    box->Find<Body>()->SetGravityScale(0);
    // Waits past the fall time, after which the box starts its move. With no camera it keeps its
    // position and its scale of 1, where the box in a match is enlarged.
    RunSeconds(7.5);
    ASSERT_TRUE(box->Moving());
    RunSeconds(2.5);
    EXPECT_EQ(box->FindInChildren<Animator>()->StateName(), "OpenCenter");
    EXPECT_NEAR(box->GetObject().Position().x, 3, 1e-4);
    EXPECT_EQ(box->GetObject().LocalScale(), Vec3(1));
}

}  // namespace
}  // namespace brambleton
