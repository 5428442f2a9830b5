/*
 * Reacts to game events on behalf of the vote. The start of placing hands the winners to the party
 * box, picks record which players hold a voted piece, and a placed piece of such a player sets off
 * fireworks with its voters' names. The start of play forgets the holders of the round before.
 * Messages that change the piece rules discard votes and have the allowed pieces read again.
 */
#include "engine/net/net.h"
#include "engine/scene/objects/object.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pickable_block.h"
#include "game/net/messages/rule_messages.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/twitch/twitch_chat_controller.h"
#include "game/twitch/voting/twitch_chat_client_state.h"

namespace brambleton {

void TwitchChatController::handleEvent(const GameEvent& event) {
    if (event.Is<LanguageChangeEvent>()) return OnLocalizationLanguageChange();
    if (const auto* placed = event.As<PiecePlacedEvent>()) {
        if (placed->PlacedBlock) {
            OnPiecePlaced(placed->PlayerNumber, placed->PlacedBlock->Name, placed->PlacedBlock->GetObject().Position());
        }
        return;
    }
    if (event.Is<NetworkMessageReceivedEvent>()) return OnRuleMessage(event);
    // Language changes, placed pieces and rule messages are handled above this test, so the
    // allowed pieces stay current even while voting is off or another mode is played.
    if (!ShouldTallyTwitchVotes()) return;

    if (const auto* start = event.As<StartPhaseEvent>()) {
        if (start->Phase == GamePhase::PLAY && twitchChatClientState) {
            twitchChatClientState->playersWithTwitchItem.clear();
            twitchChatClientState->RpcClearUserVotedMessages();
        } else if (start->Phase == GamePhase::PLACE) {
            // No test for a state is needed here, as the distribution first tries to make one
            // itself.
            DistributeIntoPartyBox();
        }
    } else if (const auto* pick = event.As<PickBlockEvent>(); pick && pick->PickablePiece && twitchChatClientState) {
        OnPickBlock(pick->PlayerNumber, pick->PickablePiece->isTwitchItem);
    }
}

void TwitchChatController::OnPiecePlaced(int playerNumber, const std::string& pieceName, Vec3 position) {
    if (!twitchChatClientState || !twitchChatClientState->HasAuthority()) return;
    // Both conditions must hold: the player took a voted piece this round, and the piece now
    // placed is one that had voters at the last distribution. A holder who places some other piece
    // sets off nothing.
    if (!Contains(twitchChatClientState->playersWithTwitchItem, playerNumber)) return;
    const int index = PlaceableMetadataList::Instance()->GetIndexForPlaceable(pieceName);
    const auto voters = votedItemUserNames.find(index);
    if (voters == votedItemUserNames.end() || voters->second.empty()) return;
    twitchChatClientState->RpcUserPlacedTwitchPiece(voters->second, position);
}

void TwitchChatController::OnPickBlock(int playerNumber, bool isTwitchItem) {
    if (isTwitchItem) {
        std::vector<int>& holders = twitchChatClientState->playersWithTwitchItem;
        // A player is listed once, however many voted pieces are picked. The caller has made sure
        // that the state exists.
        if (!Contains(holders, playerNumber)) holders.push_back(playerNumber);
        if (GameState::DebugMode) Log::Info("Player {} picked twitch item", playerNumber);
    } else if (GameState::DebugMode) {
        Log::Info("Player {} picked non-twitch item", playerNumber);
    }
}

void TwitchChatController::OnRuleMessage(const GameEvent& event) {
    // The piece filter takes the same message from another listener, perhaps after this one: what it allows is
    // read again in the next frame.
    if (const auto* one = MessageIn<MsgSetBlockFrequency>(event)) {
        // A frequency of 0 takes the piece out of play, so its votes go and those viewers may vote
        // anew; other frequencies leave the votes alone.
        if (one->frequency == 0) ClearVotesForItem(one->blockIndex);
        UpdateAllowedItems();
        allowedItemsStale = true;
    } else if (const auto* all = MessageIn<MsgSetAllBlockFrequencies>(event)) {
        // ClearVotes also reads the allowed pieces at once; the stale flag makes the next frame
        // read them a second time.
        if (all->frequency == 0) ClearVotes();
        allowedItemsStale = true;
    } else if (const auto* each = MessageIn<MsgSendAllBlockFrequencies>(event)) {
        for (int index = 0; index < static_cast<int>(each->frequencies.size()); ++index) {
            if (each->frequencies[index] == 0) ClearVotesForItem(index);
        }
        ClearVotes();
        allowedItemsStale = true;
    } else if (MessageIn<MsgApplyRuleset>(event)) {
        ClearVotes();
        allowedItemsStale = true;
    }
}

}  // namespace brambleton
