// A client of a real two-process session that sends what its own code never would.

#include <gmock/gmock.h>

#include "engine/assets/template.h"
#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/net/session/net_client.h"
#include "engine/net/session/net_session.h"
#include "engine/net/session/protocol.h"
#include "engine/net/wire/net_frame.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/point_block.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/match/scoring/score_keeper.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/message_table.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/messages/session_messages.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/placeable.h"
#include "game/saves/unlocks/unlock_box.h"
#include "support/expected_log.h"
#include "support/hostile_messages.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

/// Two processes in a match: the host plays player 1, the client player 2.
class ForgedMessages : public MatchTest {
protected:
    ForgedMessages() : MatchTest(2) {}

    /// Has the host expect each refusal, the client send each message in order, and both peers run until the host has
    /// refused them all.
    void SendFromClient(const std::vector<Forgery>& forgeries) {
        // Filled on the host alone, since that is where messages are refused and logged. Each
        // entry keeps the expected line beside its counter, so that a failure can name it.
        std::vector<std::pair<std::string, std::unique_ptr<ExpectedLog>>> refusals;
        if (peers.IsHost()) {
            // The host's own messages arrive as connection 0, so the client is entry 1.
            const int client = Net::Connections().at(1)->Id();
            for (const Forgery& forgery : forgeries) {
                // An empty refusal marks a message that the host is meant to accept, so there is
                // no log line to wait for.
                if (forgery.refusal.empty()) continue;
                std::string line = fmt::format("Dropped {} from connection {}: {}",
                                               MessageTable::Name(forgery.record->GetId()), client, forgery.refusal);
                auto log = std::make_unique<ExpectedLog>(line);
                refusals.emplace_back(std::move(line), std::move(log));
            }
        }
        // The client may send once the host has set up its expectations. A refusal logged before
        // that would not be counted.
        peers.Meet();
        if (!peers.IsHost()) {
            for (const Forgery& forgery : forgeries) Net::SendToHost(*forgery.record);
        }
        // Several forgeries may share one refusal text, so this asks for at least one line each
        // and not for exactly one. On the client the list is empty and the condition holds at
        // once.
        const auto allRefused = [&] {
            return std::ranges::all_of(refusals, [](const auto& refusal) { return refusal.second->Count() > 0; });
        };
        EXPECT_TRUE(WaitUntil(allRefused, 5));
        // The wait above tells only that some refusal is missing, so this names which one.
        for (const auto& [line, refusal] : refusals) EXPECT_GT(refusal->Count(), 0) << line;
        peers.Meet();
    }

    // Collects the messages that reach a handler on this peer. Tests count them by type or look
    // for an exact encoded frame.
    Heard heard;
};

TEST_F(ForgedMessages, OutsideItsRangeOrForAnotherPlayerNoneReachesAHandler) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Forgery> forgeries = ForgedFields();
    SendFromClient(forgeries);
    for (const Forgery& forgery : forgeries) {
        // Compares whole encoded frames and not just message ids, because honest messages of the
        // same kinds may be handled during the match. The loop runs on both peers, so it also
        // shows that the host passed none of the forgeries on to the client.
        EXPECT_FALSE(Contains(heard.frames, NetFrame::Encode(forgery.record->GetId(), *forgery.record)))
            << MessageTable::Name(forgery.record->GetId()) << " reached a handler";
    }
    peers.Meet();
}

TEST_F(ForgedMessages, AClientEndsOnlyTheRunOfItsOwnCharacter) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // Both characters are put into the run first, so that player 1 has a run which the forged
    // success could end.
    SwitchToRunning(1);
    SwitchToRunning(2);
    SendFromClient({Forge<MsgCharacterSuccess>("it speaks for the character of player 1, which the sender does not own",
                                               [](auto& m) { m.NetworkPlayerNumber = 1; })});
    // The refusal has been logged by now. The extra second lets a late or relayed effect arrive
    // before the checks that nothing happened to player 1.
    RunSeconds(1);
    EXPECT_FALSE(CharacterOf(1).Success());
    EXPECT_TRUE(CharacterOf(1).Enabled());

    // The honest counterpart: player 2 gets to the goal by playing, and its success has to pass
    // the same ownership check and be heard exactly once on each peer.
    RunToGoal(2);
    EXPECT_TRUE(WaitUntil([&] { return CharacterOf(2).Success() && heard.Count<MsgCharacterSuccess>() > 0; }));
    RunSeconds(0.5);
    EXPECT_EQ(heard.Count<MsgCharacterSuccess>(), 1);
    peers.Meet();
}

TEST_F(ForgedMessages, FiftyUnlocksOfOneKindShowOneBox) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // Both peers build the same list of forgeries, so each finds the client's connection id in its
    // own way: the host looks it up and the client asks for its own.
    const int client = peers.IsHost() ? Net::Connections().at(1)->Id() : Net::OwnConnectionId();
    std::vector<Forgery> unlocks;
    for (int copy = 0; copy < 50; ++copy) {
        // Only the first is shown: the others differ in what does not choose the unlock.
        unlocks.push_back(Forge<MsgUnlockAvailable>(
            copy == 0 ? "" : "the sender has shown this unlock in this round already", [&](auto& m) {
                m.UnlockType = UnlockType::Level;
                m.AssociatedLevel = LevelName::OLDMANSION;
                m.AssociatedCharacter = static_cast<Animals>(copy % AnimalSlotCount);
                m.DisplayName = fmt::format("copy {}", copy);
                m.connid = client;
                m.playerLocalNumber = 1 + copy % 4;
            }));
    }
    for (int copy = 0; copy < 50; ++copy) {
        // These leave connid unset, so they name connection 0, which is the host's. The changing
        // OutfitNumber makes each of them a different unlock, so that none is refused as a repeat.
        unlocks.push_back(Forge<MsgUnlockAvailable>("it names connection 0, not the sender's", [&](auto& m) {
            m.UnlockType = UnlockType::Outfit;
            m.AssociatedCharacter = Animals::HORSE;
            m.OutfitNumber = copy;
            m.playerLocalNumber = 1;
        }));
    }
    SendFromClient(unlocks);
    EXPECT_TRUE(WaitUntil([] { return Scene::FindAll<UnLockBox>().size() == 1; }));
    // A second box could still turn up after the first, so the count is taken again after a pause.
    RunSeconds(0.5);
    EXPECT_EQ(heard.Count<MsgUnlockAvailable>(), 1);
    EXPECT_EQ(Scene::FindAll<UnLockBox>().size(), 1u);
    peers.Meet();
}

TEST_F(ForgedMessages, ASurrogateTakesOnlyFiniteValuesAndOneWayOnlyFromItsOwner) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    uint64_t spawned = 0;
    if (peers.IsHost()) {
        for (bool twoWay : {false, true}) {
            Ref<NetworkSurrogate> surrogate = Template<NetworkSurrogate>("net/surrogate").Instantiate();
            surrogate->IsTwoWay = twoWay;
            Net::Spawn(surrogate->GetObject());
            // Packs both net ids into one number to share. The one-way id is stored first and
            // moved to the upper half by the second pass: ids 7 and 8 become 7 << 32 | 8.
            spawned = spawned << 32 | surrogate->GetNetId();
        }
    }
    // The client has spawned nothing and offers 0. Both peers read entry 0, the host's number, and
    // so agree on the ids.
    spawned = peers.Share(spawned)[0];
    const NetId oneWayId = static_cast<NetId>(spawned >> 32);
    const NetId twoWayId = static_cast<NetId>(spawned);
    // On the client the surrogates exist only after the host's spawns have arrived.
    ASSERT_TRUE(
        WaitUntil([&] { return Net::Find<NetworkSurrogate>(oneWayId) && Net::Find<NetworkSurrogate>(twoWayId); }));
    const Ref<NetworkSurrogate> oneWay = Net::Find<NetworkSurrogate>(oneWayId);
    const Ref<NetworkSurrogate> twoWay = Net::Find<NetworkSurrogate>(twoWayId);

    // Names the target surrogate and then lets fill set the value. The returned function copies
    // both, since it is used after this call has ended.
    const auto ask = [](NetId id, auto fill) {
        return [=](MsgSetNetworkSurrogateVal& m) {
            m.NetSurrogateID = id;
            fill(m);
        };
    };
    // A valid value, so a message that carries it can be refused for its target alone.
    const auto five = [](auto& m) {
        m.ValueType = MsgSetNetworkSurrogateVal::INT;
        m.IntVal = 5;
    };
    const auto nan = [](auto& m) {
        m.ValueType = MsgSetNetworkSurrogateVal::FLOAT;
        m.FloatVal = NaN;
    };
    // Each forgery breaks one rule: a good value for a surrogate that the client does not own, a
    // bad value for one that it may write to, and a good value for an id that nobody has.
    SendFromClient({
        Forge<MsgSetNetworkSurrogateVal>("only its owner writes to a surrogate that is not two-way",
                                         ask(oneWayId, five)),
        Forge<MsgSetNetworkSurrogateVal>(NotFinite, ask(twoWayId, nan)),
        Forge<MsgSetNetworkSurrogateVal>("no surrogate has the net id 99999", ask(99999, five)),
    });
    if (peers.IsHost()) {
        // The host's own messages pass through the same check, under connection 0, even though it
        // spawned the surrogate.
        const ExpectedLog own("Dropped SetNetworkSurrogateVal from connection 0: a number is not finite");
        Net::SendToHost(*Forge<MsgSetNetworkSurrogateVal>("", ask(twoWayId, nan)).record);
    }
    // An honest write from the client, which does not own the surrogate, has to get through on the
    // two-way one. Once it has arrived, the one-way value of 0 shows that the refused 5 took no
    // effect on either peer.
    if (!peers.IsHost()) twoWay->SetFloatVal(2.5f);
    EXPECT_TRUE(WaitUntil([&] { return twoWay->FloatVal() == 2.5f; }));
    EXPECT_EQ(oneWay->IntVal(), 0);
    peers.Meet();
}

/// A party round, in which a client's character dies on a trap of the host's player.
class ForgedTrapPoints : public ForgedMessages {
protected:
    ForgedTrapPoints() {
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 2;
        rules.RunTimerLimit = 0;
        rules.SetMaxScore(1000);
    }
    ~ForgedTrapPoints() override { rules = kept; }

    GameSettings& rules = GameSettings::GetInstance();
    // Member initialisers run before the constructor's body, so this copy holds the settings as
    // they were before the changes there. The destructor writes it back, because the settings are
    // shared by the tests of a process.
    const GameSettings kept = GameSettings::GetInstance();
};

TEST_F(ForgedTrapPoints, AreTakenOnlyOnceForADeathOfTheSendersCharacterByTheTrapsOwner) {
    Gather();
    Launch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    Ref<Placeable> ball = Template<Placeable>("pieces/traps/spike_ball").Instantiate({.position = Vec3(-7, 1, 0)});
    // Each peer makes its own copy of the ball, so both have to give it the same ID and the same
    // owner, player 1.
    ball->ID = 1'000'020;
    ball->Place(1);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 90));
    // On a peer that does not play character 2 there is nothing to steer, so the first half of the
    // condition ends the wait at once.
    ASSERT_TRUE(WaitUntil([] { return !PlaysHere(2) || !CharacterOf(2).Waiting; }, 30));
    SteerUntil(2, {1, 0}, [] { return CharacterOf(2).Dying() || CharacterOf(2).Dead(); });
    // This is the one point that the death is worth. The claims further down come after it has
    // been paid.
    EXPECT_TRUE(WaitUntil([&] { return heard.Count<MsgPointAwarded>() == 1; }));
    const std::vector<PointBlock> points = ScoreKeeper::Instance().NewPointBlocks();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].type, PointBlockType::trap);
    EXPECT_EQ(points[0].playerNumber, 1);

    if (!peers.IsHost()) {
        // The client tells of the same death again, as its own code never would.
        const Character& character = CharacterOf(2);
        const uint32_t setupDeath = Wire::Hash("Character:Cmd:CmdSetupDeath");
        // The frame is built by hand, with player 1 as the owner of the trap in its last argument.
        // It is well formed and goes to the sender's own character; what is wrong with it is that
        // this death was told before.
        NetSession::Client()->Send(EncodeFrame(FrameId::Command, setupDeath, character.GetNetId(),
                                               std::string(character.LastDeath.name), false, 1));
    }
    SendFromClient({
        Forge<MsgPointAwarded>("no death that the sender told of in this run is owed to player 1",
                               [](auto& m) {
                                   m.PlayerNumber = 1;
                                   m.PointType = PointBlockType::trap;
                               }),
        Forge<MsgPointAwarded>("no death that the sender told of in this run is owed to player 2",
                               [](auto& m) {
                                   m.PlayerNumber = 2;
                                   m.PointType = PointBlockType::trap;
                               }),
    });
    // Still the single honest point, both in what was heard and in what the score keeper holds.
    EXPECT_EQ(heard.Count<MsgPointAwarded>(), 1);
    EXPECT_EQ(ScoreKeeper::Instance().NewPointBlocks().size(), 1u);
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
