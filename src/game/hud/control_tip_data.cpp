/*
 * Keeps a record for each local player of how often they sprinted and rotated, counts the run and
 * build rounds, and decides from both whether a control tip is due. Lobby events add and drop the
 * records, and phase events feed the counts. Uses arrive as a sprint event or through the static
 * entry point, which goes to the instance that the game state holds.
 */
#include "game/hud/control_tip_data.h"

#include "engine/system/log.h"
#include "game/core/events/control_events.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

ControlTipData::ControlTipData() {
    GameEventManager::ChangeListener<StartPhaseEvent, LobbyPlayerCreatedEvent, LobbyPlayerRemovedEvent,
                                     SprintUsedEvent>(this, true);
}

void ControlTipData::ReceiveInput(int networkNumber, KnowledgeType knowledgeType) {
    playerKnowledge* knowledge = GameState::GetInstance().controlTips->Knowledge(networkNumber);
    if (!knowledge) return;
    // The conditional yields the member itself, so the increment lands in the stored record.
    ++(knowledgeType == KnowledgeType::SPRINT ? knowledge->usedSprint : knowledge->usedRotate);
}

void ControlTipData::handleEvent(const GameEvent& event) {
    if (const auto* start = event.As<StartPhaseEvent>()) {
        Count(start->Phase);
    } else if (const auto* sprint = event.As<SprintUsedEvent>()) {
        if (playerKnowledge* knowledge = Knowledge(sprint->PlayerNumber)) ++knowledge->usedSprint;
    } else if (const auto* created = event.As<LobbyPlayerCreatedEvent>()) {
        const Ref<LobbyPlayer> lobby = created->LobbyPlayerObj ? created->LobbyPlayerObj->Find<LobbyPlayer>() : nullptr;
        if (!lobby || !lobby->IsOwnPlayer()) return;
        // A player created again under the same number starts from zero uses, and the round counts
        // start over for everyone on this machine.
        playerKnowledgeDictionary[lobby->networkNumber] = {.playerName = lobby->playerName};
        runRounds = buildRounds = 0;
    } else if (const auto* removed = event.As<LobbyPlayerRemovedEvent>()) {
        playerKnowledgeDictionary.erase(removed->PlayerNumber);
    }
}

// Entering PLAY or PLACE counts once. PLACE, PLAY, PLAY makes two runs in a challenge and one in
// the other modes.
void ControlTipData::Count(GamePhase phase) {
    if (phase == lastPhase) {
        // Each retry of a challenge run counts as a run.
        if (GameSettings::GetInstance().GameMode() == GameMode::CHALLENGE && phase == GamePhase::PLAY) ++runRounds;
    } else if (phase == GamePhase::PLAY) {
        ++runRounds;
    } else if (phase == GamePhase::PLACE) {
        ++buildRounds;
    }
    lastPhase = phase;
}

bool ControlTipData::askForHint(KnowledgeType type, bool debugMessageOn) const {
    const GameSettings& settings = GameSettings::GetInstance();
    const bool sprint = type == KnowledgeType::SPRINT;
    // Strictly more rounds than the setting are needed: with a setting of 2, the tip falls due in
    // the third round.
    const bool timeForTip =
        sprint ? runRounds > settings.RoundsTillSprintTip : buildRounds > settings.RoundsTillRotateTip;
    bool hint = false;
    for (const auto& [number, knowledge] : playerKnowledgeDictionary) {
        const bool lacking =
            sprint ? knowledge.usedSprint < settings.minSprints : knowledge.usedRotate < settings.minRotates;
        if (!lacking) continue;
        if (debugMessageOn) {
            Log::Debug("{} has yet to {}; {}", knowledge.playerName, sprint ? "sprint" : "rotate",
                       timeForTip ? "it is time for the tip" : "the tip is not due yet");
        }
        // One lacking player is enough; the loop goes on so that the debug log names the others
        // too.
        hint = hint || timeForTip;
    }
    if (debugMessageOn && !hint) Log::Debug("noHint");
    return hint;
}

}  // namespace brambleton
