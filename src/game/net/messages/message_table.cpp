#include "game/net/messages/message_table.h"

#include "engine/system/enum_names.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/messages/session_messages.h"

namespace brambleton {
namespace {

enum class Route {
    Nobody,
    HostToClients,  ///< Never relayed.
    HostOnly,       ///< Relayed when the host's own client sends it.
    Anyone,
};

struct Entry {
    std::string_view name;
    std::unique_ptr<NetMessage> (*make)();
    Route route;
    bool (*allowsRemote)(const NetMessage&, const MessageSender&) = nullptr;
};

template <class Record>
std::unique_ptr<NetMessage> Make() {
    return std::make_unique<Record>();
}

template <class Record, int Record::*Player>
bool NamesOwnPlayer(const NetMessage& record, const MessageSender& sender) {
    return Contains(sender.playerNumbers, static_cast<const Record&>(record).*Player);
}

bool IsTrapPoint(const NetMessage& record, const MessageSender&) {
    return static_cast<const MsgPointAwarded&>(record).PointType == PointBlockType::trap;
}

bool IsOutsideLevel(const NetMessage&, const MessageSender& sender) {
    return !sender.inLevel;
}

using enum Route;

/// In order of id. The names are the ones that logs have always shown.
constexpr Entry Entries[] = {
    {"NetworkClientConnected", &Make<MsgNetworkClientConnected>, HostOnly},
    {"NetworkClientDisconnected", &Make<MsgNetworkClientDisconnected>, HostOnly},
    {"GameRuleSet", &Make<MsgGameRuleSet>, HostOnly},
    {"CharacterPicked", &Make<MsgCharacterPicked>, Nobody},
    {"SetBlockFrequency", &Make<MsgSetBlockFrequency>, HostOnly},
    {"SetAllBlockFrequencies", &Make<MsgSetAllBlockFrequencies>, HostOnly},
    {"SendAllBlockFrequencies", &Make<MsgSendAllBlockFrequencies>, HostOnly},
    {"PartyBoxOpen", &Make<MsgPartyBoxOpen>, HostToClients},
    {"PartyBoxClosed", &Make<MsgPartyBoxOpen>, HostToClients},
    {"PiecePicked", &Make<MsgPiecePicked>, Anyone, &NamesOwnPlayer<MsgPiecePicked, &MsgPiecePicked::PlayerNumber>},
    {"PiecePlaced", &Make<MsgPiecePlaced>, Anyone, &NamesOwnPlayer<MsgPiecePlaced, &MsgPiecePlaced::PlayerNumber>},
    {"PieceDestroyed", &Make<MsgPieceDestroyed>, Anyone},
    {"CharacterSuccess", &Make<MsgCharacterSuccess>, Anyone},
    {"ProjectileHit", &Make<MsgProjectileHit>, Anyone},
    {"TrapTriggered", &Make<MsgTrapTriggered>, Anyone},
    {"PointAwared", &Make<MsgPointAwarded>, Anyone, &IsTrapPoint},
    {"PointsCleared", &Make<MsgPointsCleared>, HostToClients},
    {"ReadyToTallyPoints", &Make<MsgReadyToTallyPoints>, HostToClients},
    {"NetworkSurrogateSpawned", &Make<MsgNetworkSurrogateSpawned>, HostToClients},
    {"SetNetworkSurrogateVal", &Make<MsgSetNetworkSurrogateVal>, Anyone},
    {"SwitchToMode", &Make<MsgSwitchToMode>, Anyone, &IsOutsideLevel},
    {"BookPiecePicked", &Make<MsgBookPiecePicked>, Anyone,
     &NamesOwnPlayer<MsgBookPiecePicked, &MsgBookPiecePicked::NetworkPlayerNumber>},
    {"SetPartyPieceID", &Make<MsgSetPartyPieceID>, Anyone,
     &NamesOwnPlayer<MsgSetPartyPieceID, &MsgSetPartyPieceID::NetworkPlayerNumber>},
    {"ClientLoadedTreehouse", &Make<MsgClientLoadedTreehouse>, Anyone,
     &NamesOwnPlayer<MsgClientLoadedTreehouse, &MsgClientLoadedTreehouse::NetworkPlayerNumber>},
    {"ChatSent", &Make<MsgChat>, Anyone, &NamesOwnPlayer<MsgChat, &MsgChat::NetworkPlayerNumber>},
    {"PortalHasUnlock", &Make<MsgPortalHasUnlock>, Anyone,
     &NamesOwnPlayer<MsgPortalHasUnlock, &MsgPortalHasUnlock::PlayerNetworkNumber>},
    {"UnlockAvailable", &Make<MsgUnlockAvailable>, Anyone},
    {"ClientKicked", &Make<MsgClientKicked>, HostToClients},
    {"VoteToKick", &Make<MsgVoteToKick>, Anyone, &NamesOwnPlayer<MsgVoteToKick, &MsgVoteToKick::NetworkPlayerVoting>},
    {" ConnectionQuality", &Make<MsgConnectionQuality>, Anyone,
     &NamesOwnPlayer<MsgConnectionQuality, &MsgConnectionQuality::NetworkPlayerNumber>},
    {"unknown", &Make<MsgLobbyVoting>, HostOnly},
    {" PlayerSkillUpdated", &Make<MsgPlayerSkillUpdated>, HostOnly},
    {" SetGameModeLock", &Make<MsgSetGameModeLock>, HostOnly},
    {" PlayerHandicapSet", &Make<MsgPlayerHandicapSet>, Anyone},
    {"AFKPlayer", &Make<MsgAFKPlayer>, Anyone, &NamesOwnPlayer<MsgAFKPlayer, &MsgAFKPlayer::PlayerNetworkNumber>},
    {"PiecePickedUp", &Make<MsgPiecePickedUp>, Anyone,
     &NamesOwnPlayer<MsgPiecePickedUp, &MsgPiecePickedUp::PlayerNumber>},
    {"SnapshotLoadingDone", &Make<MsgSnapshotLoadingDone>, Anyone,
     &NamesOwnPlayer<MsgSnapshotLoadingDone, &MsgSnapshotLoadingDone::PlayerNetworkNumber>},
    {"ShowCredits", &Make<MsgShowCredits>, Anyone},
    {"CommunicateCharacterOutfits", &Make<MsgCommunicateCharacterOutfits>, HostOnly},
    {"SetCustomPortalInfo", &Make<MsgSetCustomPortalInfo>, HostOnly},
    {"LobbyDataUpdated", &Make<MsgLobbyDataUpdated>, Anyone},
    {"SetCustomBackground", &Make<MsgSetCustomBackground>, Anyone},
    {"SetCustomMusic", &Make<MsgSetCustomMusic>, Anyone},
    {"UpdateVoteKickCounts", &Make<MsgUpdateVoteKickCounts>, HostOnly},
    {"PlayerWantsToRetry", &Make<MsgPlayerWantsToRetry>, Anyone,
     &NamesOwnPlayer<MsgPlayerWantsToRetry, &MsgPlayerWantsToRetry::networkNumber>},
    {"PlayerReadyToStart", &Make<MsgPlayerReadyToStart>, Anyone},
    {"PrepareToReloadScene", &Make<MsgPrepareToReloadScene>, HostToClients},
    {"SetCustomAmbience", &Make<MsgSetCustomAmbience>, Anyone},
    {"ProjectileDestroyed", &Make<MsgProjectileDestroyed>, Anyone},
    {"HostendedGame", &Make<MsgHostEndedGame>, HostOnly},
    {"AFKTimerChanged", &Make<MsgAFKTimerChanged>, HostOnly},
    {"PunchingBlockTriggered", &Make<MsgPunchingBlockTriggered>, Anyone},
    {"ApplyRuleset", &Make<MsgApplyRuleset>, HostOnly},
    {"RulesetDirty", &Make<MsgRulesetDirty>, HostOnly},
    {"ForcedPieceSpawned", &Make<MsgForcedPieceSpawned>, Anyone,
     &NamesOwnPlayer<MsgForcedPieceSpawned, &MsgForcedPieceSpawned::playerNumber>},
    {"PlatformDancing", &Make<MsgPlatformDancing>, Anyone,
     &NamesOwnPlayer<MsgPlatformDancing, &MsgPlatformDancing::PlayerNumber>},
    {"ThwompTriggered", &Make<MsgThwompTriggered>, Anyone},
};
static_assert(std::size(Entries) == NetMsgTypes::msgCount);

const Entry* Find(MessageId id) {
    const int index = id - FirstGameMessageId;
    return IsValidIndex(Entries, index) ? &Entries[index] : nullptr;
}

std::vector<MessageId> IdsWith(std::initializer_list<Route> routes) {
    std::vector<MessageId> ids;
    for (MessageId id = FirstGameMessageId; Find(id); ++id) {
        if (Contains(routes, Find(id)->route)) ids.push_back(id);
    }
    return ids;
}

}  // namespace

std::string_view NetMsgTypes::GetMessageName(MessageId id) {
    return Find(id) ? Find(id)->name : "unknown";
}

std::vector<MessageId> MessageTable::HostIds() {
    return IdsWith({HostOnly, Anyone});
}

std::vector<MessageId> MessageTable::ClientIds() {
    return IdsWith({HostToClients, HostOnly, Anyone});
}

std::unique_ptr<NetMessage> MessageTable::Read(const ReceivedMessage& message) {
    const Entry* entry = Find(message.id);
    if (!entry || entry->route == Nobody) return nullptr;
    std::unique_ptr<NetMessage> record = entry->make();
    message.ReadInto(*record);
    if (message.id == NetMsgTypes::SwitchToMode && !IsDeclared(static_cast<MsgSwitchToMode&>(*record).toMode)) {
        throw WireError("it names a game mode that does not exist");
    }
    return record;
}

bool MessageTable::MayRelay(MessageId id, const NetMessage& record, const MessageSender& sender) {
    const Entry* entry = Find(id);
    if (!entry || entry->route == Nobody || entry->route == HostToClients) return false;
    if (sender.isHost) return true;
    return entry->route == Anyone && (!entry->allowsRemote || entry->allowsRemote(record, sender));
}

}  // namespace brambleton
