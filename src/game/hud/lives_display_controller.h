#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/character/life/lives_display.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Controller;
class LivesDisplayBox;

/// Shows each player's lives, and their respawn button. Players are network numbers; box n - 1 is player n's.
class LivesDisplayController : public Component, public ILivesDisplay {
public:
    void Describe(Fields& fields) override;

    /// Every box at 0 lives.
    void Initialize();
    void SetPlayerLives(int networkNumber, int lives) override;
    void SetPlayerAnimal(int networkNumber, Animals animal);
    void SetCanRespawn(int networkNumber, bool canRespawn) override;
    void SetRespawnButtonFill(int networkNumber, float fill) override;
    void SetLocalController(int networkNumber, Controller* controller) override;

    /// Gives every queued player their lives by the respawn rule.
    void OnStartNewMatch();
    /// Hides the respawn buttons, and tops lives up where the rule gives them per round.
    void OnStartNewRound();

private:
    LivesDisplayBox* Box(int networkNumber) const;
    void GiveEveryoneLives(int lives);

    std::vector<Ref<LivesDisplayBox>> livesDisplayBoxes;
};

}  // namespace brambleton
