/*
 * Keeps up to four ratings, indexed by network number minus one, in step with the lobby's events.
 * A new player's slot is filled by waitForSkill once the skill has arrived, a leaving player's
 * slot is emptied, and game results run through RecalculateScores and TrueSkill::NewRatings. Each
 * of these changes is followed by UpdateLobbyInfo, which writes the whole set into the lobby's
 * record if this machine owns the lobby.
 */
#include "game/online/matchmaking/skill/lobby_skill_tracker.h"

#include <cmath>
#include <stdexcept>

#include "engine/net/net.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {
namespace {

// Guards the array index: network numbers run from 1 to 4, slots from 0 to 3.
bool IsSlotNumber(int networkNumber) {
    return networkNumber >= 1 && networkNumber <= PlayerSkills::SlotCount;
}

/// 1 for the best; equal totals share a rank, and the next rank skips past them.
OrderedMap<GamePlayer*, int> Ranks(const OrderedMap<GamePlayer*, int>& results) {
    // Totals of 30, 20, 20 and 10 give ranks 1, 2, 2 and 4. The shared rank is what NewRatings
    // takes as a draw.
    OrderedMap<GamePlayer*, int> ranks;
    for (const auto& [player, total] : results) {
        int better = 0;
        for (const auto& [other, otherTotal] : results) better += other != player && otherTotal > total;
        ranks[player] = 1 + better;
    }
    return ranks;
}

}  // namespace

REGISTER_COMPONENT(LobbySkillTracker);

void LobbySkillTracker::OnStart() {
    changeListeners(true);
}

void LobbySkillTracker::OnDestroy() {
    changeListeners(false);
}

// Adding and removing share one list of events, so that none stays registered after OnDestroy.
void LobbySkillTracker::changeListeners(bool adding) {
    GameEventManager::ChangeListener<LobbyPlayerCreatedEvent, LobbyPlayerRemovedEvent, GameResultsEvent>(this, adding);
}

void LobbySkillTracker::handleEvent(const GameEvent& event) {
    if (const auto* removed = event.As<LobbyPlayerRemovedEvent>()) {
        if (IsSlotNumber(removed->PlayerNumber)) ratings[removed->PlayerNumber - 1].reset();
        UpdateLobbyInfo();
    } else if (const auto* created = event.As<LobbyPlayerCreatedEvent>()) {
        if (!created->LobbyPlayerObj) return;
        if (const Ref<LobbyPlayer> player = created->LobbyPlayerObj->Find<LobbyPlayer>()) {
            StartRoutine(waitForSkill(player));
        }
    } else if (const auto* results = event.As<GameResultsEvent>()) {
        RecalculateScores(results->PlayerScores);
    }
}

// The player can leave during the wait, so pl is tested on each pass and once more afterwards. A
// mean of NaN ends the wait too, as it does not equal 0, and is turned away below.
Routine LobbySkillTracker::waitForSkill(Ref<LobbyPlayer> pl) {
    // The skill is synchronised from the player's own peer, and reads 0 until it has come.
    while (pl && pl->SkillMean == 0) co_await NextFrame();
    if (!pl || !IsSlotNumber(pl->networkNumber)) co_return;
    // A rating that is no number would stop every later game from rating anyone in this lobby.
    if (!std::isfinite(pl->SkillMean) || !std::isfinite(pl->SkillStdDev)) {
        Log::Warning("Player {} brings a skill that is no number; leaving the slot unrated", pl->networkNumber);
        co_return;
    }
    ratings[pl->networkNumber - 1] = Rating{pl->SkillMean, pl->SkillStdDev};
    UpdateLobbyInfo();
}

void LobbySkillTracker::UpdateLobbyInfo() {
    const std::string text = PlayerSkills::Write(ratings);
    MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
    // Every peer keeps its ratings, but only the owner writes them into the record.
    if (lobby && lobby->IsValid() && Matchmaker::Instance().IsLobbyOwner()) lobby->SetPlayerSkills(text);
}

void LobbySkillTracker::RecalculateScores(const OrderedMap<GamePlayer*, int>& gameResults) {
    // A single result has nobody to be compared with.
    if (gameResults.size() < 2) return;
    try {
        // Ranks are taken over all results, unrated players included. The gaps this can leave do
        // no harm, as NewRatings only orders the ranks and looks for equal ones.
        const OrderedMap<GamePlayer*, int> ranks = Ranks(gameResults);
        std::vector<DummyInt> keys;
        std::vector<Rating> before;
        std::vector<int> teamRanks;
        // The three lists grow together, so one index means the same player in each. With slots 0
        // and 2 rated and totals of 5 and 9, keys hold 0 and 2 and teamRanks 2 and 1.
        for (int slot = 0; slot < PlayerSkills::SlotCount; ++slot) {
            if (!ratings[slot]) continue;
            for (const auto& [player, rank] : ranks) {
                if (!player || player->networkNumber != slot + 1) continue;
                keys.push_back({slot});
                before.push_back(*ratings[slot]);
                teamRanks.push_back(rank);
                break;
            }
        }
        // All new ratings are worked out before any slot changes. If this throws, as it does for
        // fewer than two rated players, every slot keeps its old rating.
        const std::vector<Rating> after = TrueSkill::NewRatings({}, before, teamRanks);
        // Ratings are for finding online games; a couch game keeps them here but leaves the profiles alone, where
        // the players of other pads have none.
        const Ref<LobbyManager> session = LobbyManager::instance();
        const bool share = Net::IsHost() && session && session->IsInOnlineGame();
        for (size_t i = 0; i < keys.size(); ++i) {
            const int slot = keys[i].value;
            Log::Info("Player {} skill [{}, {}] -> [{}, {}]", slot + 1, before[i].Mean, before[i].StandardDeviation,
                      after[i].Mean, after[i].StandardDeviation);
            if (share) {
                MsgPlayerSkillUpdated message;
                // Back from the slot to the network number, which counts from 1.
                message.NetworkPlayerNumber = slot + 1;
                message.SkillMean = after[i].Mean;
                message.SkillStdDev = after[i].StandardDeviation;
                Net::SendToAll(message);
            }
            ratings[slot] = after[i];
        }
    } catch (const std::exception& failure) {
        Log::Error("Exception while updating player skill: {}\n{}", failure.what(), TypeName(typeid(failure)));
    }
    // Stands outside the try block, so the record is written after a failed calculation as well.
    UpdateLobbyInfo();
}

}  // namespace brambleton
