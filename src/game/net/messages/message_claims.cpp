// The claims of the messages whose fields alone cannot show whether the sender may make them.

#include <fmt/format.h>

#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "game/core/piece_ids.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/message_ledger.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/network_surrogate.h"

namespace brambleton {
namespace {

// The ledger keeps the hands of connections that have gone. With this list it can pass over them,
// so that a piece held by a departed peer does not block its id.
std::vector<int> LiveConnections() {
    std::vector<int> live;
    for (const Ref<NetConnection>& connection : Net::Connections()) live.push_back(connection->Id());
    return live;
}

/// Notes a new piece in the player's hand, or refuses it if another piece has the id. A client's own pick is made on
/// the host only once the host passes it on, so the id of a piece in play here is never that of the sender's pick.
void TakeNewPiece(const MessageCheck& check, int player, int piece) {
    const MessageSender* sender = check.Sender();
    if (!sender) return;
    // The host's own picks are noted but never refused, so an id of 0 from the host simply leaves
    // the hand empty.
    if (check.Client() && !NamesAPiece(piece)) {
        MessageCheck::Refuse(fmt::format("{} is no piece's id: pieces are numbered from 1", piece));
    }
    const PieceIds* pieces = PieceIds::Find();
    // Without a `PieceIds` this is false, and the ledger alone decides.
    const bool inPlay = check.Client() && pieces && pieces->TakenBesides(piece, player);
    // The test for a piece in play comes first: if it succeeds, the ledger is not asked and the
    // player's hand stays as it was.
    if (inPlay || !MessageLedger::Instance().TakeNewPiece(sender->connection, player, piece, LiveConnections())) {
        if (check.Client()) MessageCheck::Refuse(fmt::format("the id {} is another piece's", piece));
    }
}

}  // namespace

void MsgPointAwarded::CheckClaims(MessageCheck& check) const {
    const MessageSender* client = check.Client();
    if (!client) return;
    // Comes before `SpendDeath`, because `Refuse` throws: an award of another type must not use up
    // a death. If connection 3 has one noted death by player 2, its first trap point for player 2
    // passes and its second is refused.
    if (PointType != PointBlockType::trap) MessageCheck::Refuse("a client awards only trap points");
    if (!MessageLedger::Instance().SpendDeath(client->connection, PlayerNumber)) {
        MessageCheck::Refuse(
            fmt::format("no death that the sender told of in this run is owed to player {}", PlayerNumber));
    }
}

void MsgUnlockAvailable::CheckClaims(MessageCheck& check) const {
    const MessageSender* client = check.Client();
    if (!client) return;
    // Only the fields that choose the unlock count, so that varying the others makes no second one.
    const int character = UnlockType == UnlockType::Level ? 0 : ToInt(AssociatedCharacter);
    // A level unlock with level code 7 gives the key {type, 0, 7, 0}, and an outfit unlock for
    // character 2 with outfit 3 gives {type, 2, 0, 3}. Another `DisplayName` leaves the key the
    // same.
    const int level = UnlockType == UnlockType::Level ? ToInt(AssociatedLevel) : 0;
    const int outfit = UnlockType == UnlockType::Outfit ? OutfitNumber : 0;
    if (!MessageLedger::Instance().ShowUnlockOnce(client->connection, {ToInt(UnlockType), character, level, outfit})) {
        MessageCheck::Refuse("the sender has shown this unlock in this round already");
    }
}

void MsgSetNetworkSurrogateVal::CheckClaims(MessageCheck& check) const {
    const MessageSender* client = check.Client();
    if (!client) return;
    const Ref<NetworkSurrogate> surrogate = Net::Find<NetworkSurrogate>(NetSurrogateID);
    // `Refuse` leaves by an exception, which `MessageTable::Refusal` catches, so the code below
    // can rely on having a surrogate.
    if (!surrogate) MessageCheck::Refuse(fmt::format("no surrogate has the net id {}", NetSurrogateID));
    if (surrogate->IsTwoWay) return;
    // An object without an owner counts as not owned by the sender, and the write is refused.
    const Ref<NetConnection> owner = Net::OwnerOf(surrogate->GetObject());
    if (!owner || owner->Id() != client->connection) {
        MessageCheck::Refuse("only its owner writes to a surrogate that is not two-way");
    }
}

void MsgBookPiecePicked::CheckClaims(MessageCheck& check) const {
    TakeNewPiece(check, NetworkPlayerNumber, PieceID);
}

// Sending the id that the same player's hand already has is no clash for the ledger, which
// compares only with other hands.
void MsgSetPartyPieceID::CheckClaims(MessageCheck& check) const {
    TakeNewPiece(check, NetworkPlayerNumber, PieceID);
}

void MsgPiecePickedUp::CheckClaims(MessageCheck& check) const {
    const MessageSender* sender = check.Sender();
    if (!sender) return;
    const PieceIds* pieces = PieceIds::Find();
    if (check.Client() && PieceID != 0 && pieces && pieces->LockedInPlace(PieceID)) {
        MessageCheck::Refuse(fmt::format("piece {} stays where it is in this match", PieceID));
    }
    // Runs for the host's lifts too, so that the hands follow every lift passed on. It returns
    // nothing, since losing a race is no reason to refuse.
    MessageLedger::Instance().LiftPiece(sender->connection, PlayerNumber, PieceID, LiveConnections());
}

void MsgPiecePlaced::CheckClaims(MessageCheck& check) const {
    const MessageSender* sender = check.Sender();
    // A skip leaves the hand as it is: the piece in it is neither put down nor dropped.
    if (!sender || Skips()) return;
    // The ledger call must stay in front of `check.Client()`. The other way round, a placement by
    // the host would never be marked, and nobody could lift that piece again.
    if (!MessageLedger::Instance().PlacePiece(sender->connection, PlayerNumber, PieceID) && check.Client()) {
        MessageCheck::Refuse(fmt::format("player {} holds no piece {}", PlayerNumber, PieceID));
    }
}

// This record writes its own `Serialize` instead of using `MESSAGE_FIELDS`, so its range is
// checked by hand. Steps 0 and 9 pass, -1 and 10 are refused, and an empty list passes.
void MsgSendAllBlockFrequencies::CheckFields(MessageCheck&) const {
    for (int step : frequencies) {
        if (step < 0 || step > MaxFrequencyStep)
            MessageCheck::Refuse(std::to_string(step) + " is outside 0 to " + std::to_string(MaxFrequencyStep));
    }
}

void MsgSwitchToMode::CheckClaims(MessageCheck& check) const {
    // The host may change the mode at any time, a client only while it is not in a level.
    const MessageSender* client = check.Client();
    if (client && client->inLevel) MessageCheck::Refuse("a client changes the mode only in the treehouse");
}

}  // namespace brambleton
