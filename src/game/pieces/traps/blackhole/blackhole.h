#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "game/pieces/active_block.h"
#include "game/pieces/traps/blackhole/blackhole_burst.h"

namespace brambleton {

class Animator;
class Character;

/// Pulls every character of the round toward itself, and swallows and kills those that come too close: they shrink and
/// spin into its middle and stay there for as long as they are dying.
class Blackhole : public ActiveBlock {
public:
    void Describe(Fields& fields) override;

    void Enable() override;
    void Act(float deltaTime) override;
    void Pause() override;
    void Unpause() override;

    /// Starts the swallowing of one character on this piece, so that it ends when the piece goes.
    void suckInCharacter(Character& chr);

    float shrinkTime = 0.6f;       ///< Seconds.
    float deathDistance = 0.5f;    ///< World units.
    float rotateSpinSpeed = 720;   ///< Degrees a second.
    Vec3 KillOffset;               ///< The kill zone's centre is the piece's position less this.
    float cutoffDistanceSqr = 25;  ///< The pull reaches as far as its square root.
    Template<blackholeBurst> blackholeBurstTemplate;
    float blackholeBurstTime = 0.5f;  ///< Seconds between streaks toward each pulled character.

protected:
    void OnStart() override;

private:
    void PullAndKill(Character& chr, bool burst);
    void Burst(Character& chr);
    void LetGo(Character& chr);
    Routine SuckIn(Ref<Character> chr);

    std::vector<Ref<Character>> currentlySucking;  ///< Streaked toward, or being swallowed.
    float blackholeBurstTimer = 0;
    Ref<Animator> animator;
};

}  // namespace brambleton
