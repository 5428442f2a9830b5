#pragma once

#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"
#include "engine/system/containers.h"
#include "game/core/events/game_event.h"
#include "game/online/matchmaking/skill/player_skills.h"

namespace brambleton {

class GamePlayer;
class LobbyPlayer;

/// Keeps a rating for each player slot of an online lobby: each lobby player brings the one in its user's profile,
/// the owner writes them into the lobby's record for searchers to judge, and after every game the ratings move with
/// the results and go to every peer, which keeps them in its users' profiles. It must outlive the trips between the
/// treehouse and the levels, as the results come in a level.
class LobbySkillTracker : public Component, public IGameEventListener {
public:
    /// The calculator's key of a player: the slot, 0 to 3.
    struct DummyInt {
        int value = 0;
    };

    void handleEvent(const GameEvent& event) override;

    void UpdateLobbyInfo();
    /// Only players who both have a rated slot and a result take part.
    void RecalculateScores(const OrderedMap<GamePlayer*, int>& gameResults);

    const PlayerSkills::Slots& Ratings() const { return ratings; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void changeListeners(bool adding);
    Routine waitForSkill(Ref<LobbyPlayer> pl);

    PlayerSkills::Slots ratings;
};

}  // namespace brambleton
