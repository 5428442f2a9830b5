// A hostile client of a real two-process match tries every message of the game's table: in another player's name,
// with fields out of range, on a route that only the host may use, and cut short. The host refuses each, logs it, and
// nothing that a message could change has changed.

#include "support/hostile_messages.h"

#include <gmock/gmock.h>

#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/net/net_component.h"
#include "engine/net/net_connection.h"
#include "engine/net/session/net_client.h"
#include "engine/net/session/net_session.h"
#include "engine/net/session/protocol.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/message_table.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "support/expected_log.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

constexpr const char* HostOnly = "only the host sends it";

/// The party box's closing: an id of its own, next to the opening's, that carries the opening's record.
constexpr MessageId PartyBoxClosed = MsgPartyBoxOpen::Id + 1;

/// The messages that only the host sends, or that no peer reads: a client's copy of any of them is refused whatever
/// its fields hold.
const std::map<MessageId, std::string> NotForClients = {
    {MsgNetworkClientConnected::Id, HostOnly},
    {MsgNetworkClientDisconnected::Id, HostOnly},
    {MsgGameRuleSet::Id, HostOnly},
    {MsgCharacterPicked::Id, "no peer reads it"},
    {MsgSetBlockFrequency::Id, HostOnly},
    {MsgSetAllBlockFrequencies::Id, HostOnly},
    {MsgSendAllBlockFrequencies::Id, HostOnly},
    {MsgPartyBoxOpen::Id, HostOnly},
    {PartyBoxClosed, HostOnly},
    {MsgPointsCleared::Id, HostOnly},
    {MsgReadyToTallyPoints::Id, HostOnly},
    {MsgNetworkSurrogateSpawned::Id, HostOnly},
    {MsgClientKicked::Id, HostOnly},
    {MsgLobbyVoting::Id, HostOnly},
    {MsgPlayerSkillUpdated::Id, HostOnly},
    {MsgSetGameModeLock::Id, HostOnly},
    {MsgCommunicateCharacterOutfits::Id, HostOnly},
    {MsgSetCustomPortalInfo::Id, HostOnly},
    {MsgUpdateVoteKickCounts::Id, HostOnly},
    {MsgPrepareToReloadScene::Id, HostOnly},
    {MsgHostEndedGame::Id, HostOnly},
    {MsgAFKTimerChanged::Id, HostOnly},
    {MsgApplyRuleset::Id, HostOnly},
    {MsgRulesetDirty::Id, HostOnly},
};

/// Messages that any peer may send and that hold no claim a client could forge, and why; each is still cut short.
const std::map<MessageId, std::string> NothingToForge = {
    {MsgTrapTriggered::Id, "empty, and nothing acts on it"},
    {MsgShowCredits::Id, "empty: any player's character may press the credits button"},
    {MsgLobbyDataUpdated::Id, "empty: it only asks every peer to read the lobby's record again"},
    {MsgPlayerReadyToStart::Id, "empty: any peer may ask the challenge to start, for nobody in particular"},
    {MsgProjectileDestroyed::Id, "any peer's projectile may end; an unknown launcher or number matches none"},
    {MsgThwompTriggered::Id, "any peer's character may set off a thwomp; an unknown id matches none"},
};

/// A command that a client may send to its own player, with an argument that claims what is not its own.
struct ForgedCommand {
    std::string refusal;  ///< The host's log line.
    std::function<Bytes(NetId player)> frame;
};

template <class... Arguments>
ForgedCommand ForgeCommand(std::string_view name, std::string refusal, Arguments... arguments) {
    const uint32_t hash = Wire::Hash(fmt::format("LobbyPlayer:Cmd:{}", name));
    return {std::move(refusal),
            [=](NetId player) { return EncodeFrame(FrameId::Command, hash, player, arguments...); }};
}

/// Without a relay no machine has a number, so the client's claim of any is refused.
const std::vector<ForgedCommand> OwnPlayerForgeries = {
    ForgeCommand("CmdSetNodeID", "Player 2 may not call its machine 0: its connection's number is none", uint16_t{0}),
    ForgeCommand("CmdSetNodeID", "Player 2 may not call its machine 1: its connection's number is none", uint16_t{1}),
    ForgeCommand("CmdSetPlayerNumber", "Player 2 may not sit in seat 0: a machine has seats 1 to 4", 0),
    ForgeCommand("CmdSetPlayerNumber", "Player 2 may not sit in seat 5: a machine has seats 1 to 4", 5),
    ForgeCommand("CmdSetPlayerNumber", "Player 2 may not sit in seat -100: a machine has seats 1 to 4", -100),
};

struct Refusal {
    std::string line;
    std::unique_ptr<ExpectedLog> log;
    int needed = 1;  ///< Lines that the log must count.
};

TEST(HostileMessageList, EveryMessageOfTheTableHasAHostileCase) {
    ASSERT_EQ(MessageTable::Name(PartyBoxClosed), "PartyBoxClosed");
    std::set<MessageId> covered;
    for (const Forgery& forgery : ForgedFields()) covered.insert(forgery.record->GetId());
    for (const auto& [id, refusal] : NotForClients) covered.insert(id);
    for (const auto& [id, why] : NothingToForge) covered.insert(id);
    for (MessageId id : MessageTable::Ids()) {
        EXPECT_TRUE(covered.contains(id)) << MessageTable::Name(id) << " (" << id << ") has no hostile case";
    }
}

class HostileMessages : public MatchTest {
protected:
    HostileMessages() : MatchTest(2) {}

    /// The objects of a player that take commands: its own player object (the lobby player in the treehouse, the
    /// game player in a level), its character and its cursor, with every networked component on them.
    template <class SessionPlayerType>
    static std::vector<Ref<NetComponent>> CommandTargetsOf(int number) {
        std::vector<Ref<NetComponent>> targets;
        for (const Ref<SessionPlayerType>& player : Scene::FindAll<SessionPlayerType>()) {
            if (player->networkNumber != number) continue;
            std::vector<Ref<Object>> objects = {&player->GetObject()};
            for (NetId id : {player->characterNetID, player->cursorNetID}) {
                if (const Ref<Object> object = Net::FindObject(id)) objects.push_back(object);
            }
            for (const Ref<Object>& object : objects) {
                for (const Ref<NetComponent>& component : object->FindAll<NetComponent>()) targets.push_back(component);
            }
        }
        return targets;
    }

    /// The client sends each command of the game to whichever of the host player's objects takes it, and each of
    /// the host's own commands to its own objects; the host refuses each and changes nothing.
    template <class SessionPlayerType>
    void SendEveryCommand() {
        std::vector<std::pair<std::string, Bytes>> frames;
        for (const NetCall* call : NetCall::All()) {
            if (call->GetKind() == NetCall::Kind::RemoteCall) continue;
            const bool hosts = call->GetKind() == NetCall::Kind::HostCommand;
            for (const Ref<NetComponent>& target : CommandTargetsOf<SessionPlayerType>(hosts ? 2 : 1)) {
                if (!call->Accepts(*target)) continue;
                const std::string refusal =
                    hosts ? fmt::format("{} is the host's alone", call->Name())
                          : fmt::format("it has no right to send {} to object {}", call->Name(), target->GetNetId());
                frames.emplace_back(refusal, EncodeFrame(FrameId::Command, call->Hash(), target->GetNetId()));
                break;
            }
        }
        EXPECT_GT(frames.size(), 20u);

        std::vector<std::unique_ptr<ExpectedLog>> refusals;
        std::string before;
        if (peers.IsHost()) {
            for (const auto& [refusal, frame] : frames) refusals.push_back(std::make_unique<ExpectedLog>(refusal));
            before = HostState();
        }
        peers.Meet();
        if (!peers.IsHost()) {
            for (const auto& [refusal, frame] : frames) NetSession::Client()->Send(frame);
        }
        const auto allRefused = [&] {
            return std::ranges::all_of(refusals, [](const auto& refusal) { return refusal->Count() > 0; });
        };
        EXPECT_TRUE(WaitUntil(allRefused, 10));
        for (size_t index = 0; index < refusals.size(); ++index) {
            EXPECT_GT(refusals[index]->Count(), 0) << frames[index].first;
        }
        RunSeconds(1);
        if (peers.IsHost()) {
            EXPECT_EQ(HostState(), before);
        }
        peers.Meet();
    }

    void ExpectEachRefused(const std::vector<Forgery>& forgeries);

    /// A second on, the host's state is as it was and no handler has heard any of them.
    void ExpectNothingChanged(const std::string& before, const Heard& heard, const std::vector<Forgery>& forgeries) {
        RunSeconds(1);
        if (peers.IsHost()) {
            EXPECT_EQ(HostState(), before);
        }
        for (const Forgery& forgery : forgeries) {
            EXPECT_FALSE(Contains(heard.frames, NetFrame::Encode(forgery.record->GetId(), *forgery.record)))
                << MessageTable::Name(forgery.record->GetId()) << " reached a handler";
        }
    }
};

/// The client sends each, and the host logs each refusal by its text, changes nothing, and no handler hears it.
void HostileMessages::ExpectEachRefused(const std::vector<Forgery>& forgeries) {
    std::vector<std::unique_ptr<ExpectedLog>> refusals;
    std::string before;
    if (peers.IsHost()) {
        const int client = Net::Connections().at(1)->Id();
        for (const Forgery& forgery : forgeries) {
            refusals.push_back(std::make_unique<ExpectedLog>(fmt::format("Dropped {} from connection {}: {}",
                                                                         MessageTable::Name(forgery.record->GetId()),
                                                                         client, forgery.refusal)));
        }
        before = HostState();
    }
    Heard heard;
    peers.Meet();
    if (!peers.IsHost()) {
        for (const Forgery& forgery : forgeries) Net::SendToHost(*forgery.record);
    }
    EXPECT_TRUE(WaitUntil(
        [&] { return std::ranges::all_of(refusals, [](const auto& refusal) { return refusal->Count() > 0; }); }, 10));
    for (size_t index = 0; index < refusals.size(); ++index) {
        EXPECT_GT(refusals[index]->Count(), 0) << forgeries[index].refusal;
    }
    ExpectNothingChanged(before, heard, forgeries);
    peers.Meet();
}

TEST_F(HostileMessages, EachIsRefusedLoggedAndChangesNothing) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunSeconds(1);
    peers.Meet();
    // The host's player holds the Goal, so that a piece in another player's hand is there for the client to name.
    if (peers.IsHost()) {
        MsgPiecePickedUp lift;
        lift.PlayerNumber = 1;
        lift.PieceID = LevelPieceID("Goal");
        ASSERT_NE(lift.PieceID, 0);
        Net::SendToHost(lift);
    }
    RunSeconds(1);
    peers.Meet();

    const std::vector<Forgery> forgeries = ForgedFields();
    // Each is sent as a frame of its own, since an id that shares another's record would go under the other's id.
    std::vector<std::tuple<MessageId, std::string, Bytes>> offRoute;
    for (const auto& [id, refusal] : NotForClients) {
        offRoute.emplace_back(id, refusal, NetFrame::Encode(id, *MessageTable::Blank(id)));
    }
    std::vector<std::pair<MessageId, Bytes>> truncated;
    for (MessageId id : MessageTable::ClientIds()) {
        Bytes frame = Truncated(id, *MessageTable::Blank(id));
        if (!frame.empty()) truncated.emplace_back(id, std::move(frame));
    }

    // The host expects each refusal by its text, and as many refusals of each cut message as it has cut copies.
    std::vector<Refusal> refusals;
    std::string before;
    if (peers.IsHost()) {
        const int client = Net::Connections().at(1)->Id();
        std::map<MessageId, int> forged;
        for (const Forgery& forgery : forgeries) {
            ++forged[forgery.record->GetId()];
            std::string line = fmt::format("Dropped {} from connection {}: {}",
                                           MessageTable::Name(forgery.record->GetId()), client, forgery.refusal);
            refusals.push_back({line, std::make_unique<ExpectedLog>(line)});
        }
        for (const auto& [id, refusal, frame] : offRoute) {
            ++forged[id];
            std::string line =
                fmt::format("Dropped {} from connection {}: {}", MessageTable::Name(id), client, refusal);
            refusals.push_back({line, std::make_unique<ExpectedLog>(line)});
        }
        for (const auto& [id, frame] : truncated) {
            std::string line = fmt::format("Dropped {} from connection {}: ", MessageTable::Name(id), client);
            refusals.push_back({line, std::make_unique<ExpectedLog>(line), 1 + forged[id]});
        }
        before = HostState();
    }
    Heard heard;
    peers.Meet();
    if (!peers.IsHost()) {
        for (const Forgery& forgery : forgeries) Net::SendToHost(*forgery.record);
        for (const auto& [id, refusal, frame] : offRoute) NetSession::Client()->Send(frame);
        for (const auto& [id, frame] : truncated) NetSession::Client()->Send(frame);
    }
    const auto allRefused = [&] {
        return std::ranges::all_of(refusals,
                                   [](const Refusal& refusal) { return refusal.log->Count() >= refusal.needed; });
    };
    EXPECT_TRUE(WaitUntil(allRefused, 10));
    for (const Refusal& refusal : refusals) EXPECT_GE(refusal.log->Count(), refusal.needed) << refusal.line;
    ExpectNothingChanged(before, heard, forgeries);
    for (const auto& [id, refusal, frame] : offRoute) {
        EXPECT_FALSE(Contains(heard.frames, frame)) << MessageTable::Name(id) << " reached a handler";
    }
    peers.Meet();
}

TEST_F(HostileMessages, LockedPiecesAndTheHandOfAPlayerThatLeftAreRefused) {
    GameSettings::GetInstance().PlaceTime = 600;
    Gather();
    // A second player at the client's machine, who leaves the match while the first plays on.
    if (!peers.IsHost()) JoinWithPad(Animals::FOX);
    ASSERT_TRUE(WaitUntil([] {
        const auto hasAnimal = [](const LobbyPlayer* player) {
            return player->PlayerStatus() >= LobbyStatus::CHARACTER;
        };
        return Session().GetLobbyPlayers().size() == 3 && std::ranges::all_of(Session().GetLobbyPlayers(), hasAnimal);
    }));
    peers.Meet();
    Launch(GameMode::CREATIVE);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunSeconds(1);
    peers.Meet();
    ExpectEachRefused(ForgedLiftsOfLockedPieces());

    if (PlaysHere(3)) {
        const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
        const Ref<PickableBlock> crate = catalogue.GetPickableByIndex(catalogue.GetIndexForPlaceable("Crate"));
        GameEventManager::SendEvent(PickBlockEvent{3, crate});
    }
    ASSERT_TRUE(WaitUntil([] { return CursorOf(3).Piece(); }));
    const int held = CursorOf(3).Piece()->ID;
    peers.Meet();
    if (PlaysHere(3)) Session().GetLobbyPlayer(3)->RemovePlayer();
    ASSERT_TRUE(WaitUntil([] { return !Session().GetLobbyPlayer(3); }));
    RunSeconds(1);
    peers.Meet();
    ExpectEachRefused(ForgedForAPlayerThatLeft(3, held, held + 1));
}

TEST_F(HostileMessages, CommandsOnItsOwnPlayerThatClaimAnotherMachineOrSeatAreRefused) {
    Gather();
    RunSeconds(1);
    std::vector<std::unique_ptr<ExpectedLog>> refusals;
    std::string before;
    if (peers.IsHost()) {
        for (const ForgedCommand& forgery : OwnPlayerForgeries) {
            refusals.push_back(std::make_unique<ExpectedLog>(forgery.refusal));
        }
        before = HostState();
    }
    peers.Meet();
    if (!peers.IsHost()) {
        const NetId own = Session().GetLobbyPlayer(2)->GetNetId();
        for (const ForgedCommand& forgery : OwnPlayerForgeries) NetSession::Client()->Send(forgery.frame(own));
    }
    EXPECT_TRUE(WaitUntil(
        [&] { return std::ranges::all_of(refusals, [](const auto& refusal) { return refusal->Count() > 0; }); }, 10));
    RunSeconds(1);
    if (peers.IsHost()) {
        EXPECT_EQ(HostState(), before);
    }
    peers.Meet();
}

TEST_F(HostileMessages, EveryCommandOnAnotherPlayersObjectsAndEveryHostCommandIsRefused) {
    Gather();
    RunSeconds(1);
    peers.Meet();
    SendEveryCommand<LobbyPlayer>();

    Launch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunSeconds(1);
    peers.Meet();
    SendEveryCommand<GamePlayer>();
}

}  // namespace
}  // namespace brambleton
