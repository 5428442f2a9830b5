/*
 * Plays through the treehouse's level vote on a live session: animals are put on door buttons, and
 * the tests watch player status, countdown, locks and scene changes. A vote passes through visible
 * stages: the player becomes READY, LockedForLoad is set while the countdown runs,
 * LevelAboutToStart turns true once the votes lock, and then the scene changes.
 * WaitForLoadedTreehouse joins a first player and keeps it in the fixture, where the first JoinAs
 * picks it up to give it an animal. Tests that return from a level wait for the treehouse to load
 * again and fetch their character anew before going on.
 */
#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/system/os/build_info.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/lobby_start_point.h"
#include "game/lobby/players/player_join_indicator.h"
#include "game/lobby/portals/level_portal.h"
#include "game/lobby/portals/vote_arrow.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/lobby/treehouse_vote_fixture.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "support/expected_log.h"
#include "support/session_test.h"
#include "support/virtual_pad.h"

namespace brambleton {
namespace {

// Checks the doors against the level table as well as by name, so a level added to the table
// without a built scene or a door fails here with its scene name.
TEST_F(TreehouseVoteTest, EveryLevelHasItsDoorAndAFreshSaveOpensTheFirstOnes) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    EXPECT_FALSE(Door("Farm")->Locked());
    EXPECT_FALSE(Door("Rooftops")->Locked());
    EXPECT_FALSE(Door("BlankLevel")->Locked());
    EXPECT_FALSE(Door("Random")->Locked()) << "the farm can be drawn";
    for (const LevelEntry& level : BuiltInLevels()) {
        EXPECT_TRUE(LevelPortal::LevelHasScene(level.Level())) << level.scene << " is not built";
        // The object is looked up directly because Door() dereferences the result of FindPath at
        // once; a missing door would crash there before the assertion could name it.
        const Ref<Object> door = Scene::FindPath("Doors/" + level.scene);
        ASSERT_TRUE(door) << level.scene << " has no door";
        // Levels of stage 0 are not checked for a lock in this loop; the open doors are the four
        // named above it.
        if (level.unlockStage > 0) {
            EXPECT_TRUE(door->Find<LevelPortal>()->Locked()) << level.scene << " is not earned yet";
        }
    }
    Screenshot("treehouse_doors");
}

TEST_F(TreehouseVoteTest, SteppingOffTheButtonCallsTheCountdownOff) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    Ref<Character> horse = JoinAs(Animals::HORSE);
    // Taken before the step onto the button, so that going back to it is sure to leave the door.
    const Vec3 home = horse->GetObject().Position();
    const Ref<LevelPortal> farm = Door("Farm");

    StepOnto(*horse, *farm);
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->PlayerStatus() == LobbyStatus::READY; }));
    // READY only says that the vote counted. LockedForLoad is the sign that the countdown has
    // begun, so both are awaited in turn.
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->LockedForLoad; }, 2)) << "no countdown";
    Screenshot("treehouse_countdown");

    StepOff(*horse, home);
    // The release of the lock is what the test waits for; the status and the arrows are then read
    // without another wait, so they must have been reset by the time the lock is seen to be gone.
    ASSERT_TRUE(WaitUntil([&] { return !horse->AssociatedLobbyPlayer()->LockedForLoad; }, 2));
    EXPECT_EQ(horse->AssociatedLobbyPlayer()->PlayerStatus(), LobbyStatus::CHARACTER);
    EXPECT_FALSE(Treehouse().LevelAboutToStart());
    for (const Ref<VoteArrow>& arrow : farm->arrows) EXPECT_EQ(arrow->lightState, VoteArrow::LightState::OFF);

    // Well past the time of the lock: nothing starts without a voter.
    RunFrames(60 * 5);
    EXPECT_EQ(Scene::Name(), LobbyManager::TreehouseScene);
}

// The cool-down delays the countdown, not the vote: the second step makes the player READY at
// once, while LockedForLoad stays false until the cool-down has run out.
TEST_F(TreehouseVoteTest, AfterACalledOffCountdownTheNextOneWaitsForTheCoolDown) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    Ref<Character> horse = JoinAs(Animals::HORSE);
    const Vec3 home = horse->GetObject().Position();
    StepOnto(*horse, *Door("Farm"));
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->LockedForLoad; }, 2));
    StepOff(*horse, home);
    ASSERT_TRUE(WaitUntil([&] { return !horse->AssociatedLobbyPlayer()->LockedForLoad; }, 2));

    StepOnto(*horse, *Door("Farm"));
    // With 60 frames to a second, this ends about 1 s into the 1.5 s cool-down. The wait below
    // allows 1 s more, so the countdown has to begin between roughly 1 s and 2 s after the second
    // step.
    RunFrames(60);
    EXPECT_EQ(horse->AssociatedLobbyPlayer()->PlayerStatus(), LobbyStatus::READY);
    EXPECT_FALSE(horse->AssociatedLobbyPlayer()->LockedForLoad) << "the cool-down of 1.5 s still runs";
    EXPECT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->LockedForLoad; }, 1));
}

TEST_F(TreehouseVoteTest, ALoneVoterLaunchesItsDoorOnceTheCountdownEnds) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    Ref<Character> horse = JoinAs(Animals::HORSE);
    StepOnto(*horse, *Door("Farm"));
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->LockedForLoad; }, 2));

    // Runs on into the countdown but not to its end: LockedForLoad is already set here, while
    // LevelAboutToStart must still be false.
    RunFrames(60 * 2);
    EXPECT_FALSE(Treehouse().LevelAboutToStart()) << "the votes lock only after readyTime";
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "Farm"; }, 10));
    EXPECT_EQ(GameState::GetInstance().SelectedLevel, LevelName::FARM);
    EXPECT_EQ(GameState::GetInstance().currentSnapshotInfo.snapshotType, LevelTypes::Any);
    // The launch records the level twice, as an enum value in SelectedLevel and as the scene's
    // name here.
    EXPECT_EQ(GameState::GetInstance().lastLevelPlayed, "Farm");
}

TEST_F(TreehouseVoteTest, VotersAtTwoDoorsLoseArrowsUntilOneDoorIsLeft) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    Ref<Character> horse = JoinAs(Animals::HORSE);
    // The first JoinAs emptied the fixture's stored player, so this call joins a second one with a
    // pad of its own.
    Ref<Character> sheep = JoinAs(Animals::SHEEP);
    StepOnto(*horse, *Door("Farm"));
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->PlayerStatus() == LobbyStatus::READY; }));
    // One vote out of two players must not start a countdown, however long the horse stands there;
    // the sheep's step below is what completes the vote.
    RunFrames(60);
    EXPECT_FALSE(horse->AssociatedLobbyPlayer()->LockedForLoad) << "the second player has not voted yet";

    // Set up before the sheep votes, because the message is logged during the countdown that this
    // vote starts.
    const ExpectedLog lastArrow("arrows all remove one remaining");
    StepOnto(*sheep, *Door("Random"));
    ASSERT_TRUE(WaitUntil([] { return Treehouse().LevelAboutToStart(); }, 5));
    Screenshot("treehouse_two_doors");

    // Every peer's farm is the stand-in, so either door leads there.
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "Farm"; }, 15));
    EXPECT_EQ(GameState::GetInstance().SelectedLevel, LevelName::FARM);
}

// Sends the vote event by hand to get a voter without a door. The countdown begins on the count of
// voters alone, and the lack of a door shows only when the votes are about to lock.
TEST_F(TreehouseVoteTest, ACountdownWithNobodyAtADoorIsCalledOffAtTheLock) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    Ref<Character> horse = JoinAs(Animals::HORSE);
    Ref<LobbyPlayer> player = horse->AssociatedLobbyPlayer();
    // Counted as a voter while its animal stands at no door.
    GameEventManager::SendEvent(CharacterVoteEvent{true, player->GetNetId(), horse->GetNetId()});
    ASSERT_TRUE(WaitUntil([&] { return player->LockedForLoad; }, 2)) << "no countdown";

    // The lock must be released again without a launch, or the player would stay stuck in the
    // treehouse.
    ASSERT_TRUE(WaitUntil([&] { return !player->LockedForLoad; }, 5)) << "no door to launch, yet the vote locked";
    EXPECT_FALSE(Treehouse().LevelAboutToStart());
    EXPECT_EQ(Scene::Name(), LobbyManager::TreehouseScene);

    // Takes back the vote sent by hand, so that the step onto the farm's button is counted as a
    // new one.
    GameEventManager::SendEvent(CharacterVoteEvent{false, player->GetNetId(), horse->GetNetId()});
    StepOnto(*horse, *Door("Farm"));
    EXPECT_TRUE(WaitUntil([] { return Scene::Name() == "Farm"; }, 12)) << "a real vote still starts the level";
}

TEST_F(TreehouseVoteTest, APlayerHeardOfTwiceIsListedOnceAtItsOwnSlot) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    // Moves the first player out of the fixture, so the fixture no longer holds a reference to the
    // one about to leave.
    Ref<LobbyPlayer> leaving = std::exchange(first, nullptr);
    Ref<LobbyPlayer> staying = JoinWithPad(Animals::NONE);
    ASSERT_EQ(staying->networkNumber, 2);
    // playersLeft counts free places: two players leave 2 free, and after one of them goes there
    // are 3.
    ASSERT_TRUE(WaitUntil([] { return Treehouse().playersLeft() == 2; }));
    leaving->RemovePlayer();
    ASSERT_TRUE(WaitUntil([] { return Treehouse().playersLeft() == 3; }));

    // A client can hear of a player's object after its set-up has listed the player.
    GameEventManager::SendEvent(LobbyPlayerCreatedEvent{&staying->GetObject()});
    RunFrames(10);
    // Listing the staying player a second time, in the slot just freed, would bring the count down
    // from 3 to 2.
    EXPECT_EQ(Treehouse().playersLeft(), 3) << "the first slot is still free";
}

TEST_F(TreehouseVoteTest, APlayerBeyondTheJoinSignsStillVotes) {
    ASSERT_TRUE(LevelSelectController::lastInstance);
    // A treehouse without signs: every sign a number asks for is out of range.
    const ExpectedLog noSign("Invalid network number", ExpectedLog::Need::Maybe);
    // Done before anybody joins, so that the first player's join already meets the empty list.
    // Swapping with a temporary also drops the references the old list held.
    std::vector<Ref<playerJoinIndicator>>().swap(Treehouse().PlayerJoinIndicators);
    ASSERT_TRUE(WaitForLoadedTreehouse());
    Ref<Character> horse = JoinAs(Animals::HORSE);
    StepOnto(*horse, *Door("Farm"));
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->PlayerStatus() == LobbyStatus::READY; }));
    EXPECT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->LockedForLoad; }, 2));
}

// Covers both ways the rules are kept over a launch: changed rules as a copy, an untouched preset
// as its index. Each is used up when the treehouse comes back.
TEST_F(TreehouseVoteTest, TheRulesOfALaunchComeBackWithTheTreehouse) {
    // Both values are static and outlive a scene, so what an earlier test left behind is cleared
    // first; -1 stands for no preset kept.
    LevelSelectController::lastLobbyRulesetIdx = -1;
    LevelSelectController::ClearLastLobbyRulesetCopy();
    ASSERT_TRUE(WaitForLoadedTreehouse());
    GameSettings& settings = GameSettings::GetInstance();
    settings.numRespawns = 7;
    // Marks the rules as changed from their preset, which is what makes the launch keep a copy of
    // them.
    settings.OnRulesDirty();
    Ref<Character> horse = JoinAs(Animals::HORSE);
    StepOnto(*horse, *Door("Farm"));
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "Farm"; }, 10));
    EXPECT_TRUE(LevelSelectController::lastLobbyRulesetCopy) << "custom rules are kept at the first launch too";

    // Overwrites the rules while the level runs, so the 7 respawns found later can only have come
    // from the kept copy.
    settings.ToPreset(1);
    ReturnToLobby();
    // The instance is tested first because Treehouse() dereferences it, and it can be null while
    // scenes change.
    ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance && Treehouse().HostHasLoaded(); }));
    EXPECT_TRUE(settings.HasDirtyRuleset());
    EXPECT_EQ(settings.numRespawns, 7);
    EXPECT_FALSE(LevelSelectController::lastLobbyRulesetCopy) << "used once";

    // A selected preset comes back by its place in the list.
    horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer() != nullptr; })) << "the horse came back";
    StepOnto(*horse, *Door("Farm"));
    // Chosen after the restored custom rules and before the scene changes, so this launch has a
    // plain preset to remember.
    settings.ToPreset(1);
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "Farm"; }, 10));
    // A different preset during the level, so that index 1 afterwards proves the restore and is
    // not just left over.
    settings.ToPreset(0);
    ReturnToLobby();
    ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance && Treehouse().HostHasLoaded(); }));
    EXPECT_EQ(settings.RulesetIndex(), 1);
    EXPECT_EQ(LevelSelectController::lastLobbyRulesetIdx, -1);
}

TEST_F(TreehouseVoteTest, BackFromTheBlankLevelTheAnimalsStandAtTheComputer) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    Ref<Character> horse = JoinAs(Animals::HORSE);
    StepOnto(*horse, *Door("BlankLevel"));
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "BlankLevel"; }, 10));

    ReturnToLobby();
    ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance && Treehouse().HostHasLoaded(); }));
    horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer() != nullptr; }));
    // Gives the treehouse a few frames to put the returned animal in its place before its position
    // is read.
    RunFrames(10);
    const Vec3 place = Scene::FindPath("Room/AtComputer1")->Position();
    EXPECT_NEAR(horse->GetObject().Position().x, place.x, 0.5f) << "the first player's place there";
    RunSeconds(2);
    Screenshot("treehouse_back_at_the_computer");
}

TEST_F(TreehouseVoteTest, InChallengeModeTheBlankDoorIsBoardedUp) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    // The same door is kept through both mode switches, so the test sees its lock change in place.
    const Ref<LevelPortal> blank = Door("BlankLevel");
    ASSERT_TRUE(SwitchMode(GameMode::CHALLENGE));
    EXPECT_TRUE(blank->Locked());
    for (const char* open : {"Farm", "Rooftops", "Random"}) EXPECT_FALSE(Door(open)->Locked()) << open;

    Ref<Character> horse = JoinAs(Animals::HORSE);
    StepOnto(*horse, *blank);
    // Time enough for a vote to register if the button still took one; an empty list read straight
    // after the step would prove nothing.
    RunSeconds(1);
    EXPECT_TRUE(blank->Votes.empty()) << "its button takes no vote";
    Screenshot("treehouse_challenge_doors");

    ASSERT_TRUE(SwitchMode(GameMode::FREEPLAY));
    EXPECT_FALSE(blank->Locked()) << "the blank page is for building";
}

// In party mode a lone vote makes the player READY but starts no countdown, and the join signs
// have to say why: the player's own sign shows WAITING, and the next free one draws attention to
// itself.
TEST_F(TreehouseVoteTest, ALoneVoterInPartyIsToldThatASecondPlayerMustJoin) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    ASSERT_TRUE(SwitchMode(GameMode::PARTY));
    Ref<Character> horse = JoinAs(Animals::HORSE);
    StepOnto(*horse, *Door("Farm"));
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer()->PlayerStatus() == LobbyStatus::READY; }));
    RunSeconds(1.4);

    // The signs are listed by slot, so index 0 belongs to the first player and index 1 is the next
    // free one. Both references are last used before the final wait for the farm.
    const playerJoinIndicator& own = *Treehouse().PlayerJoinIndicators[0];
    const playerJoinIndicator& free = *Treehouse().PlayerJoinIndicators[1];
    EXPECT_EQ(own.State(), playerJoinIndicator::IndicatorState::WAITING);
    EXPECT_FALSE(own.GetObject().FindChild("Canvas/Ready")->IsActive()) << "not ready while nothing can start";
    const Ref<Object> waiting = own.GetObject().FindChild("Canvas/Waiting");
    ASSERT_TRUE(waiting && waiting->IsActive());
    EXPECT_EQ(waiting->Find<Label>()->Text(), Localization::Translate("Treehouse/PartyNeedsTwo"));
    EXPECT_EQ(free.State(), playerJoinIndicator::IndicatorState::PRESSA);
    float swell = 0;
    // The sign's size changes from frame to frame, so the largest of 60 samples is kept; a single
    // reading could fall where the scale is near 1.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        swell = std::max(swell, free.GetObject().FindChild("Canvas/Press")->LocalScale().x);
    }
    EXPECT_GT(swell, 1.05f) << "the free sign beckons with its way to join";
    Screenshot("treehouse_party_alone");
    EXPECT_FALSE(horse->AssociatedLobbyPlayer()->LockedForLoad) << "no countdown with one player";

    // A second player joins and votes too: the first sign is ready, and the level starts.
    Ref<Character> sheep = JoinAs(Animals::SHEEP);
    StepOnto(*sheep, *Door("Farm"));
    ASSERT_TRUE(WaitUntil([&] { return own.State() == playerJoinIndicator::IndicatorState::READY; }, 2));
    EXPECT_FALSE(own.GetObject().FindChild("Canvas/Waiting")->IsActive());
    // The scale must be back at exactly 1, not stopped somewhere in the middle of a swell.
    EXPECT_EQ(free.GetObject().FindChild("Canvas/Press")->LocalScale().x, 1) << "nobody waits any more";
    EXPECT_TRUE(WaitUntil([] { return Scene::Name() == "Farm"; }, 15));
}

// The horse votes at the farm before the launch, so its arrows have been in use once. Afterwards
// it walks over the buttons instead of being placed, and none of them may keep a vote or a light.
TEST_F(TreehouseVoteTest, BackFromALevelTheArrowsOfDoorsWalkedPastGoDark) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    Ref<Character> horse = JoinAs(Animals::HORSE);
    StepOnto(*horse, *Door("Farm"));
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "Farm"; }, 10));
    ReturnToLobby();
    ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance && Treehouse().HostHasLoaded(); }));
    horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ASSERT_TRUE(WaitUntil([&] { return horse->AssociatedLobbyPlayer() != nullptr; }));
    RunSeconds(1);

    // Along the floor, over the buttons of the farm and the rooftops, and on to the blank door's threshold.
    const float beyond = Door("Rooftops")->GetObject().Position().x + 2.5f;
    // Only one pad has joined, so the last in the list is the horse's; full tilt along x walks it
    // towards the blank door.
    pads.back()->Tilt({1, 0});
    const bool walked = WaitUntil([&] { return horse->GetObject().Position().x > beyond; }, 8);
    // The stick is centred before the assertion, which leaves the test on failure, so the tilt
    // ends whether or not the horse got through.
    pads.back()->Tilt({0, 0});
    ASSERT_TRUE(walked) << "stuck at x " << horse->GetObject().Position().x;
    RunSeconds(1);
    for (const char* name : {"Farm", "Rooftops"}) {
        const Ref<LevelPortal> door = Door(name);
        EXPECT_TRUE(door->Votes.empty()) << name;
        for (const Ref<VoteArrow>& arrow : door->arrows) {
            EXPECT_FALSE(arrow->ChrPresent()) << name;
            EXPECT_EQ(arrow->lightState, VoteArrow::LightState::OFF) << name;
            const Ref<Animator> animator = arrow->Find<Animator>();
            // An arrow passes if its animator is switched off or if the Enabled flag is false;
            // only both together count as lit.
            EXPECT_FALSE(animator->IsEnabled() && animator->GetBool("Enabled")) << name << " still lit";
            // The lights are off while nobody counts down: dim, whoever voted with them last.
            EXPECT_LT(arrow->GetObject().FindChild("Lights")->Find<Sprite>()->color.a, 0.5f) << name << " lights on";
        }
    }
    // Crossing the buttons must not leave the player counted as a voter either.
    EXPECT_NE(horse->AssociatedLobbyPlayer()->PlayerStatus(), LobbyStatus::READY);
    Screenshot("treehouse_walked_past");
}

}  // namespace
}  // namespace brambleton
