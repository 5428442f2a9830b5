/*
 * Runs each test body on a host and a client, with peers.Meet() holding them in step. The host
 * sets up its treehouse first; then the client opens its session, joins and checks what reached
 * it. Both peers must pass the same Meet calls, which is why these stand outside the host and
 * client branches. HeardRules counts the rule messages that arrive at its own peer.
 */
#include "engine/net/net.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/types/tablet_rule.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

/// What this peer was told about the rules.
struct HeardRules : Tracked, IGameEventListener {
    // Counting starts at construction, so the object has to exist before the session opens.
    HeardRules() { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true); }

    void handleEvent(const GameEvent& event) override {
        // A preset counts only when it is flagged as temporary; others pass by unnoticed.
        if (auto* preset = MessageIn<MsgApplyRuleset>(event)) temporaryRules += preset->temporary ? 1 : 0;
        if (auto* rule = MessageIn<MsgGameRuleSet>(event)) {
            kickTimes += rule->NewRule == TabletRule::OnlineSettingsAFKKickTime ? 1 : 0;
        }
        if (auto* mode = MessageIn<MsgSwitchToMode>(event)) lastMode = mode->toMode;
    }

    int temporaryRules = 0;
    int kickTimes = 0;
    // Empty until a mode message arrives, so comparing it with a mode also fails when none was
    // heard.
    std::optional<GameMode> lastMode;
};

/// Two peers in the real treehouse; peer 1 joins once the host has set its treehouse up.
class TreehouseJoinTest : public SessionTest {
protected:
    TreehouseJoinTest() : SessionTest(2) {}
};

TEST_F(TreehouseJoinTest, AClientThatHasLoadedIsToldTheModeTheRulesAndTheKickTimeAlone) {
    HeardRules heard;
    if (peers.IsHost()) {
        // Only the host sets the mode. When the client later reads CREATIVE from its own settings,
        // it must have been told.
        GameSettings::GetInstance().SetGameMode(GameMode::CREATIVE);
        OpenSession(true);
        JoinWithPad(Animals::NONE);
        ASSERT_TRUE(WaitUntil(TreehouseReady));
    }
    peers.Meet();
    if (!peers.IsHost()) {
        OpenSession(true);
        JoinWithPad(Animals::NONE);
        ASSERT_TRUE(WaitUntil(TreehouseReady)) << "the client waits for the host's set-up, then does its own";
        // Waits for the rules and the kick time but not for the mode, which is expected to have
        // arrived by then.
        ASSERT_TRUE(WaitUntil([&] { return heard.temporaryRules > 0 && heard.kickTimes > 0; }));
        EXPECT_EQ(heard.lastMode, GameMode::CREATIVE);
        EXPECT_EQ(GameSettings::GetInstance().GameMode(), GameMode::CREATIVE);
    }
    peers.Meet();
    if (peers.IsHost()) {
        // Gives a stray message 30 frames to arrive, since counters read at once could be zero
        // merely for being early.
        RunFrames(30);
        EXPECT_EQ(heard.temporaryRules, 0) << "only the peer that loaded is sent the rules";
        EXPECT_EQ(heard.kickTimes, 0);
    }
    peers.Meet();
}

TEST_F(TreehouseJoinTest, AClientJoiningLatePlaysTheFarmUnderTheDefaultRulesAndComesBackWithItsAnimal) {
    // Declared outside the branches because both peers go on using it after they have joined,
    // through the Farm and back.
    Ref<LobbyPlayer> mine;
    if (peers.IsHost()) {
        OpenSession(true);
        mine = JoinWithPad(Animals::HORSE);
        ASSERT_TRUE(WaitUntil(TreehouseReady));
        RunSeconds(3);
    }
    peers.Meet();
    if (!peers.IsHost()) {
        OpenSession(true);
        mine = JoinWithPad(Animals::SHEEP);
        ASSERT_TRUE(WaitUntil(TreehouseReady));
    }
    ASSERT_TRUE(mine) << "each peer's pad player holds its animal";
    peers.Meet();

    EnterLevel("Farm");
    EXPECT_FALSE(GameSettings::GetInstance().HaveNonDefaultRules()) << "a client plays by the rules it was sent";
    EXPECT_EQ(Session().GetLobbyPlayers().size(), 2U);
    RunSeconds(2);
    Screenshot(peers.IsHost() ? "late_client_farm_host" : "late_client_farm_client");
    peers.Meet();

    ReturnToLobby();
    // Tests the reference before reading through it, and accepts CHARACTER or any later status.
    ASSERT_TRUE(WaitUntil([&] { return mine && mine->PlayerStatus() >= LobbyStatus::CHARACTER; }))
        << "back in the treehouse with its animal";
    EXPECT_EQ(mine->PickedAnimal, peers.IsHost() ? Animals::HORSE : Animals::SHEEP);
    peers.Meet();
}

TEST_F(TreehouseJoinTest, AClientShowsTheAnimalsThatTheHostHasThoughItsOwnSaveLacksThem) {
    const auto foxInOwnSave = [] {
        return StatTracker::Instance().GetSaveFileDataForMainUser().CheckStatBoolArray(Stats::CharactersUnlocked,
                                                                                       ToInt(Animals::FOX));
    };
    const auto fox = [] { return LevelSelectController::lastInstance->GetCharacterFromAnimal(Animals::FOX); };
    if (peers.IsHost()) {
        // The fox goes into the host's save before its session opens, so the treehouse is set up
        // with it.
        StatTracker::Instance()
            .GetSaveFileDataForMainUser()
            .GetStat(Stats::CharactersUnlocked)
            .Set(ToInt(Animals::FOX), true);
        OpenSession(true);
        JoinWithPad(Animals::NONE);
        ASSERT_TRUE(WaitUntil(TreehouseReady));
        ASSERT_TRUE(foxInOwnSave());
        EXPECT_TRUE(fox() && fox()->Enabled());
    }
    peers.Meet();
    if (!peers.IsHost()) {
        OpenSession(true);
        JoinWithPad(Animals::NONE);
        ASSERT_TRUE(WaitUntil(TreehouseReady));
        RunSeconds(1);
        // Secures the premise: with the fox in the client's own save, the next check would prove
        // nothing about the host's offer.
        ASSERT_FALSE(foxInOwnSave());
        EXPECT_TRUE(fox() && fox()->Enabled()) << "the host offers the fox, so it stands at its place here too";
        // The counterpart to the fox: it fails if the client simply enabled every animal.
        const Ref<Character> squirrel = LevelSelectController::lastInstance->GetCharacterFromAnimal(Animals::SQUIRREL);
        EXPECT_TRUE(squirrel && !squirrel->Enabled()) << "an animal that nobody has stays away";
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
