/*
 * Maps each message id to the record that it carries and to the route that says who may send it.
 * Incoming bytes pass through `Read`, which finds the row, makes a blank record, fills it and
 * checks its ranges. The host then asks `Refusal`, which tests route, fields and claims in that
 * order. The id lists for host and client are drawn from the same rows, so a message's route is
 * set only in its own declaration.
 */
#include "game/net/messages/message_table.h"

#include "engine/system/containers.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/messages/session_messages.h"

namespace brambleton {
namespace {

struct Entry {
    MessageId id;
    std::string_view name;
    // A plain function pointer, so that the table can be a compile-time constant and a record is
    // made only when asked for.
    std::unique_ptr<GameMessage> (*make)();
    Route route;
};

template <class Record>
std::unique_ptr<GameMessage> Make() {
    return std::make_unique<Record>();
}

template <class Record>
constexpr Entry Row() {
    return {Record::Id, Record::Name, &Make<Record>, Record::Path};
}

/// An id of its own that reads as another message's record.
template <class Record>
constexpr Entry Alias(MessageId id, std::string_view name) {
    return {id, name, &Make<Record>, Record::Path};
}

// The rows stand in the order of their ids. A new message goes at the end with the next free id,
// or the build stops at the assertion below.
constexpr Entry Entries[] = {
    Row<MsgNetworkClientConnected>(),
    Row<MsgNetworkClientDisconnected>(),
    Row<MsgGameRuleSet>(),
    Row<MsgCharacterPicked>(),
    Row<MsgSetBlockFrequency>(),
    Row<MsgSetAllBlockFrequencies>(),
    Row<MsgSendAllBlockFrequencies>(),
    Row<MsgPartyBoxOpen>(),
    Alias<MsgPartyBoxOpen>(56, "PartyBoxClosed"),
    Row<MsgPiecePicked>(),
    Row<MsgPiecePlaced>(),
    Row<MsgPieceDestroyed>(),
    Row<MsgCharacterSuccess>(),
    Row<MsgProjectileHit>(),
    Row<MsgTrapTriggered>(),
    Row<MsgPointAwarded>(),
    Row<MsgPointsCleared>(),
    Row<MsgReadyToTallyPoints>(),
    Row<MsgNetworkSurrogateSpawned>(),
    Row<MsgSetNetworkSurrogateVal>(),
    Row<MsgSwitchToMode>(),
    Row<MsgBookPiecePicked>(),
    Row<MsgSetPartyPieceID>(),
    Row<MsgClientLoadedTreehouse>(),
    Row<MsgChat>(),
    Row<MsgPortalHasUnlock>(),
    Row<MsgUnlockAvailable>(),
    Row<MsgClientKicked>(),
    Row<MsgVoteToKick>(),
    Row<MsgConnectionQuality>(),
    Row<MsgLobbyVoting>(),
    Row<MsgPlayerSkillUpdated>(),
    Row<MsgSetGameModeLock>(),
    Row<MsgPlayerHandicapSet>(),
    Row<MsgAFKPlayer>(),
    Row<MsgPiecePickedUp>(),
    Row<MsgSnapshotLoadingDone>(),
    Row<MsgShowCredits>(),
    Row<MsgCommunicateCharacterOutfits>(),
    Row<MsgSetCustomPortalInfo>(),
    Row<MsgLobbyDataUpdated>(),
    Row<MsgSetCustomBackground>(),
    Row<MsgSetCustomMusic>(),
    Row<MsgUpdateVoteKickCounts>(),
    Row<MsgPlayerWantsToRetry>(),
    Row<MsgPlayerReadyToStart>(),
    Row<MsgPrepareToReloadScene>(),
    Row<MsgSetCustomAmbience>(),
    Row<MsgProjectileDestroyed>(),
    Row<MsgHostEndedGame>(),
    Row<MsgAFKTimerChanged>(),
    Row<MsgPunchingBlockTriggered>(),
    Row<MsgApplyRuleset>(),
    Row<MsgRulesetDirty>(),
    Row<MsgForcedPieceSpawned>(),
    Row<MsgPlatformDancing>(),
    Row<MsgThwompTriggered>(),
};

/// Each id from the first game message on has exactly one row, at its place, so that a look-up is an index.
constexpr bool EachIdHasItsRow() {
    for (size_t index = 0; index < std::size(Entries); ++index) {
        // `PointAwarded` stands at index 15, so its id must be 48 + 15 = 63.
        if (Entries[index].id != FirstGameMessageId + static_cast<int>(index)) return false;
    }
    return true;
}
static_assert(EachIdHasItsRow(), "a message's id must follow the one before it");

const Entry* Find(MessageId id) {
    // Id 104 gives index 56, the last row. Id 47 gives -1 and id 105 gives 57, and neither has a
    // row.
    const int index = id - FirstGameMessageId;
    return IsValidIndex(Entries, index) ? &Entries[index] : nullptr;
}

std::vector<MessageId> IdsWith(std::initializer_list<Route> routes) {
    std::vector<MessageId> ids;
    for (const Entry& entry : Entries) {
        if (Contains(routes, entry.route)) ids.push_back(entry.id);
    }
    return ids;
}

}  // namespace

std::vector<MessageId> MessageTable::Ids() {
    // Names every route in use, since a row whose route is missing here would drop out of the
    // list.
    return IdsWith({Route::Nobody, Route::HostToClients, Route::HostOnly, Route::Anyone});
}

std::vector<MessageId> MessageTable::HostIds() {
    // `HostToClients` is left out because the host sends those itself and does not relay them.
    return IdsWith({Route::HostOnly, Route::Anyone});
}

std::vector<MessageId> MessageTable::ClientIds() {
    return IdsWith({Route::HostToClients, Route::HostOnly, Route::Anyone});
}

std::string MessageTable::Name(MessageId id) {
    // Id 56 gives "PartyBoxClosed" although its record is a `MsgPartyBoxOpen`, and id 47 gives
    // "message 47".
    return Find(id) ? std::string(Find(id)->name) : "message " + std::to_string(id);
}

std::unique_ptr<GameMessage> MessageTable::Blank(MessageId id) {
    return Find(id) ? Find(id)->make() : nullptr;
}

std::unique_ptr<GameMessage> MessageTable::Read(const ReceivedMessage& message) {
    const Entry* entry = Find(message.id);
    if (!entry || entry->route == Route::Nobody) return nullptr;
    std::unique_ptr<GameMessage> record = entry->make();
    message.ReadInto(*record);
    // This check knows no sender. `Refusal` runs `CheckFields` again with one for a client's
    // record.
    MessageCheck ranges;
    record->CheckFields(ranges);
    return record;
}

std::string MessageTable::Refusal(MessageId id, const GameMessage& record, const MessageSender& sender) {
    // The row is found by the id passed in, not by the record's type, because ids 55 and 56 share
    // one record.
    const Entry* entry = Find(id);
    if (!entry || entry->route == Route::Nobody) return "no peer reads it";
    // Holds for the host as sender too: such a message is not relayed, whoever it comes from.
    if (entry->route == Route::HostToClients) return "only the host sends it";
    if (!sender.isHost && entry->route == Route::HostOnly) return "only the host sends it";
    try {
        MessageCheck check(&sender);
        // Fields come before claims because `CheckClaims` changes the ledger: a record with a bad
        // field must not use up a death or fill a hand. The host's records skip the field check,
        // but their claims still run so that the ledger follows the host's pieces.
        if (!sender.isHost) record.CheckFields(check);
        record.CheckClaims(check);
    } catch (const WireError& refusal) {
        return refusal.what();
    }
    return {};
}

bool MessageTable::MayRelay(MessageId id, const GameMessage& record, const MessageSender& sender) {
    // Has the same effects on the ledger as `Refusal`, so call only one of the two for a message.
    // Asking twice about one trap point would spend its death first and then refuse it.
    return Refusal(id, record, sender).empty();
}

}  // namespace brambleton
