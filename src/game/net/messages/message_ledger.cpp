/*
 * Keeps short lists of deaths, hands, departed players and shown unlocks, which the `CheckClaims`
 * methods consult and change while the host decides what to relay. A check that succeeds also
 * records its effect, so calls must come once for each message and in relay order. The lists are
 * searched from the front, and a change of scene empties them all.
 */
#include "game/net/messages/message_ledger.h"

#include "engine/scene/scene.h"
#include "engine/system/containers.h"

namespace brambleton {

MessageLedger& MessageLedger::Instance() {
    static MessageLedger ledger;
    return ledger;
}

MessageLedger::MessageLedger() {
    Scene::Changed.ConnectForever([this](const std::string&, const std::string&) { Clear(); });
}

void MessageLedger::ForgetDeaths() {
    deaths.clear();
}

void MessageLedger::NoteDeath(int connection, int killer) {
    deaths.push_back({connection, killer});
}

bool MessageLedger::SpendDeath(int connection, int killer) {
    const auto found = std::ranges::find_if(
        deaths, [&](const Death& death) { return death.connection == connection && death.killer == killer; });
    if (found == deaths.end()) return false;
    // Erases a single entry, so two deaths by the same killer allow two points.
    deaths.erase(found);
    return true;
}

bool MessageLedger::ShowUnlockOnce(int connection, const UnlockKey& unlock) {
    const std::pair<int, UnlockKey> showing{connection, unlock};
    if (Contains(unlocksShown, showing)) return false;
    unlocksShown.push_back(showing);
    return true;
}

MessageLedger::Hand& MessageLedger::HandOf(int connection, int player) {
    const auto found = std::ranges::find_if(
        hands, [&](const Hand& hand) { return hand.connection == connection && hand.player == player; });
    if (found != hands.end()) return *found;
    // The reference points into `hands` and holds only until another hand is added or erased.
    return hands.emplace_back(Hand{connection, player, 0, false});
}

bool MessageLedger::TakeNewPiece(int connection, int player, int piece, const std::vector<int>& live) {
    // Without this test, a late message from a player who left would make a new hand through
    // `HandOf`.
    if (HasLeft(player)) return false;
    // A hand that is putting its piece down still counts here, so the id of a placed piece stays
    // taken.
    const bool elsewhere = std::ranges::any_of(hands, [&](const Hand& hand) {
        return piece != 0 && hand.piece == piece && (hand.connection != connection || hand.player != player) &&
               Contains(live, hand.connection);
    });
    if (elsewhere) return false;
    HandOf(connection, player) = {connection, player, piece, false};
    return true;
}

void MessageLedger::LiftPiece(int connection, int player, int piece, const std::vector<int>& live) {
    if (HasLeft(player)) return;
    const bool held = std::ranges::any_of(hands, [&](const Hand& hand) {
        return piece != 0 && hand.piece == piece && !hand.placing && Contains(live, hand.connection);
    });
    if (held) return;
    // If player 1 has put down piece 7 and player 2 lifts it, player 1's hand is emptied first and
    // can no longer place 7. A lift by player 3 right after finds it held and changes nothing.
    for (Hand& hand : hands) {
        if (hand.piece == piece) hand.piece = 0;
    }
    HandOf(connection, player) = {connection, player, piece, false};
}

bool MessageLedger::PlacePiece(int connection, int player, int piece) {
    if (HasLeft(player)) return false;
    Hand& hand = HandOf(connection, player);
    // A player who has picked nothing gets a hand with piece 0 here, which matches no real piece.
    if (hand.piece != piece) return false;
    hand.placing = true;
    return true;
}

void MessageLedger::PlayerLeft(int player) {
    std::erase_if(hands, [&](const Hand& hand) { return hand.player == player; });
    if (!HasLeft(player)) playersGone.push_back(player);
}

bool MessageLedger::HasLeft(int player) const {
    return Contains(playersGone, player);
}

void MessageLedger::Clear() {
    hands.clear();
    playersGone.clear();
    deaths.clear();
    unlocksShown.clear();
}

}  // namespace brambleton
