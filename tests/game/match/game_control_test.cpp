/*
 * Plays local matches from lobby to ending and checks which players, pieces and scenes are left
 * afterwards. A test starts a match, waits for the building phase, then acts through pads, keys,
 * network messages or direct calls on Match(), and runs frames so that the effects land before it
 * looks. PutCrate and AnnounceDestruction belong together: one makes a piece with a chosen id, the
 * other sends a message that names such an id as if from a given machine.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/scene/scene.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/network_surrogate.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/placeable.h"
#include "support/expected_log.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

class GameControlTest : public MatchTest {
protected:
    // ASSERT_TRUE returns from the function it stands in, so this helper has to stay void.
    void StartBuilding(int players = 1) {
        StartMatch(GameMode::FREEPLAY, players);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    }

    static Ref<Placeable> PutCrate(int id) {
        // The id is chosen by the caller so that messages and surrogates can name the piece. No
        // frame runs between creating it and numbering it, so no update sees the crate under
        // another id.
        Ref<Placeable> crate = Template<Placeable>("pieces/platforms/crate").Instantiate({.position = Vec3(0, 4, 0)});
        crate->ID = id;
        crate->Place(1);
        return crate;
    }

    static void AnnounceDestruction(int id, int machine, int sceneLoadsAgo = 0) {
        MsgPieceDestroyed message;
        message.BlockID = id;
        message.MachineNetworkNumber = machine;
        // With 0 the message belongs to the current scene load; with 1 it looks like one sent
        // before the last load.
        message.SceneLoadNumber = LobbyManagerManager::Instance().SceneLoadCounter - sceneLoadsAgo;
        Net::SendToAll(message);
        RunFrames(2);
    }
};

TEST_F(GameControlTest, EveryPlayerGetsACharacterAndACursorAndTheLevelIsPlaced) {
    StartBuilding(3);

    EXPECT_EQ(LoadingInterstitialSplash::Instance()->State(), UISplashScreen::STATE::HIDE);
    EXPECT_TRUE(Session().AllLocal);
    ASSERT_EQ(Match().CurrentPlayerQueue().size(), 3u);
    EXPECT_EQ(CharacterOf(2).GetObject().Name(), "HORSE");
    EXPECT_EQ(CursorOf(2).GetObject().Name(), "HORSE cursor");
    // The comparison ignores order but not number: a piece missing from the controller's list, or
    // listed twice, fails it.
    EXPECT_THAT(Match().PlacedBlocks(), testing::UnorderedElementsAreArray(Placeable::AllPlaceables()));
    for (const Placeable* piece : Placeable::AllPlaceables()) EXPECT_TRUE(piece->Placed()) << piece->Name;
    EXPECT_TRUE(Match().CurrentLevelHasGoal());
}

TEST_F(GameControlTest, SomeoneWithoutAnAnimalStaysBehind) {
    Gather(2);
    // This third player has joined but holds no animal, so the queue is expected to stay at two
    // and the lobby entry to be gone.
    JoinWithPad(Animals::NONE)->SetPlayerStatus(LobbyStatus::CURSOR);
    Launch(GameMode::FREEPLAY);

    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 5));
    EXPECT_EQ(Match().CurrentPlayerQueue().size(), 2u);
    EXPECT_FALSE(Session().GetLobbyPlayer(3));
}

TEST_F(GameControlTest, AModeWithoutATemplateStartsNoMatch) {
    Gather();
    // The cast gives a mode that has no named template to load. The level is entered directly
    // below, and the missing controller is the expected result.
    GameSettings::GetInstance().SetGameMode(static_cast<GameMode>(7));
    ExpectedLog complaint("No round controller template for the game mode 7");
    EnterLevel(Paddock);
    EXPECT_FALSE(GameControl::Current());
}

TEST_F(GameControlTest, PausingIsRefusedAtTheStartAndRightAfterAPause) {
    GameState& state = GameState::GetInstance();
    StartMatch(GameMode::FREEPLAY, 2);
    // The press comes straight after the start, before the building phase is reached, and has to
    // be ignored.
    Press(2, PauseButton);
    EXPECT_FALSE(state.Paused);

    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    Press(2, PauseButton);
    EXPECT_TRUE(state.Paused);
    RunSeconds(0.5);
    Screenshot("match_paused");

    // The pause is lifted by hand, which takes both the flag and the event. The press that follows
    // at once must be refused, while the same press one second later must work.
    state.Paused = false;
    GameEventManager::SendEvent(PauseEvent{false, 2});
    Press(1, PauseButton);
    EXPECT_FALSE(state.Paused);
    RunSeconds(1);
    Press(1, PauseButton);
    EXPECT_TRUE(state.Paused);
}

TEST_F(GameControlTest, PlayersWhoShareAPadCanPause) {
    GatherOnOnePad(2);
    Launch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    ASSERT_EQ(Match().CurrentPlayerQueue().size(), 2u);
    // Both players sit on one pad here, so the press for player 2 comes from a device that player
    // 1 uses too.
    Press(2, PauseButton);
    EXPECT_TRUE(GameState::GetInstance().Paused);
}

TEST_F(GameControlTest, DebugKeysChangeThePhaseOnlyInDebugMode) {
    StartBuilding();
    Tap(KeyCode::N);
    EXPECT_EQ(Match().Phase(), GamePhase::PLACE);

    GameState::DebugMode = true;
    Hold(KeyCode::N);
    RunFrames();
    // The flag is static and would carry over into later tests, so it is cleared before anything
    // is checked.
    GameState::DebugMode = false;
    EXPECT_EQ(Match().Phase(), GamePhase::PLAY);
}

TEST_F(GameControlTest, OnlyAnotherPeersDestructionOfThisSceneLoadIsObeyed) {
    StartBuilding();
    Ref<Placeable> crate = PutCrate(700);

    // Each of these two messages fails on one point: the first carries machine number 1, the
    // second comes from machine 2 but with a scene load number one below the counter. The later
    // message from machine 2 with the current number is the one that counts.
    AnnounceDestruction(700, 1);
    AnnounceDestruction(700, 2, 1);
    RunFrames(5);
    EXPECT_FALSE(crate->MarkedForDestruction());

    AnnounceDestruction(700, 2);
    EXPECT_TRUE(crate->MarkedForDestruction());
    // Being marked does not remove a piece yet. It goes with this call, after which the Ref to it
    // tests false.
    Match().DestroyMarkedPiecesNow();
    RunFrames();
    EXPECT_FALSE(crate);
    EXPECT_FALSE(Contains(Match().PlacedBlocks(), crate));
}

TEST_F(GameControlTest, ADestructionThatOvertakesItsPieceWaitsForIt) {
    StartBuilding();
    // Nothing has the id 700 when this message arrives, so it has to be kept until the crate turns
    // up. The bystander with id 710 shows that it is matched by id and not spent on whichever
    // piece comes next.
    AnnounceDestruction(700, 2);
    Ref<Placeable> crate = PutCrate(700);
    Ref<Placeable> bystander = PutCrate(710);
    RunFrames(3);
    EXPECT_TRUE(crate->MarkedForDestruction());
    EXPECT_FALSE(bystander->MarkedForDestruction());
}

TEST_F(GameControlTest, ASurrogateWaitsForItsPieceButNotForEver) {
    StartBuilding();
    Match().SpawnNetSurrogate(700);
    // No piece ever gets the id 990, so this surrogate has nothing to link to, while the one for
    // 700 finds its crate after ten frames of waiting.
    Match().SpawnNetSurrogate(990);
    RunFrames(10);
    Ref<Placeable> crate = PutCrate(700);
    RunFrames();
    ASSERT_TRUE(crate->NetSurrogate);
    EXPECT_TRUE(crate->NetSurrogate->GetObject().IsUnder(crate->GetObject()));

    ExpectedLog givenUp("Could not link netsurrogate to intended placeable (990)");
    RunFrames(3600);
    // After the long run the crate's surrogate must be the sole one left, so giving up also
    // removes the surrogate that found no piece.
    EXPECT_THAT(Scene::FindAll<NetworkSurrogate>(), testing::ElementsAre(crate->NetSurrogate));
}

TEST_F(GameControlTest, EndingTheGameLeadsToTheTreehouseAndAnotherMatchCanFollow) {
    StartBuilding(2);
    PutCrate(700);
    Match().EndGame();
    RunFrames(10);
    // The ending is asked for a second time while the first is still under way, and the match must
    // still arrive in the treehouse with no pieces or characters left.
    Match().EndGame();

    ASSERT_TRUE(WaitUntil(LobbyManager::IsInTreehouse, 1));
    RunFrames(2);
    EXPECT_EQ(Audio::CurrentTune(), "treehouse_free_play");
    EXPECT_TRUE(Placeable::AllPlaceables().empty());
    EXPECT_TRUE(Character::AllCharacters().empty());

    // There is no new Gather: the two players of the first match are still in the lobby and go
    // straight into the next.
    Launch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    EXPECT_EQ(Match().CurrentPlayerQueue().size(), 2u);
}

TEST_F(GameControlTest, AnAbortedGameFadesToTheMainMenu) {
    StartBuilding(2);
    LobbyManagerManager::AbortGameInProgressGracefully("Enough");
    RunFrames(2);
    // Two frames after the abort the level is still there, since the scene changes later; by the
    // time the menu is up, the network has stopped.
    EXPECT_EQ(Scene::Name(), Paddock);
    ASSERT_TRUE(WaitForScene("MainMenu"));
    EXPECT_FALSE(Net::IsRunning());
}

}  // namespace
}  // namespace brambleton
