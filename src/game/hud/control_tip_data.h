#pragma once

#include <string>

#include "engine/scene/objects/ref.h"
#include "engine/system/containers.h"
#include "game/core/events/game_event.h"
#include "game/core/types/game_phase.h"

namespace brambleton {

/// Which controls each local player has shown that they know, and how many rounds have been played since, so that
/// the control tips remind only those who need it. It lives with the game state.
class ControlTipData : public Tracked, public IGameEventListener {
public:
    enum class KnowledgeType { SPRINT, ROTATE };

    struct playerKnowledge {
        std::string playerName;
        int usedSprint = 0;
        int usedRotate = 0;
        void clear() { usedSprint = usedRotate = 0; }
    };

    ControlTipData();

    /// A player used the control; players it does not know are ignored.
    static void ReceiveInput(int networkNumber, KnowledgeType knowledgeType);
    bool askForHint(KnowledgeType type, bool debugMessageOn = false) const;
    void handleEvent(const GameEvent& event) override;

    int runRounds = 0;
    int roundsTillNextRunRound = 0;
    int buildRounds = 0;
    int roundsTillNextBuildRound = 0;

    /// For a player who is not known, nothing.
    playerKnowledge* Knowledge(int networkNumber) { return playerKnowledgeDictionary.find(networkNumber); }

private:
    void Count(GamePhase phase);

    OrderedMap<int, playerKnowledge> playerKnowledgeDictionary;
    GamePhase lastPhase = GamePhase::NONE;
};

}  // namespace brambleton
