#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template.h"
#include "game/character/character.h"

namespace brambleton {

class Label;

/// The private fields of `Character` for death, success, respawning, giving up, and what comes after. Only the
/// character's own sources include this, so that changing a field here recompiles those that use it and nothing else.
struct Character::LifeState {
    bool dying = false, dead = false, success = false;
    bool deathFrozen = false;
    Vec2 deathPauseVel;
    Vec2 fatalPoint;  ///< Where the hazard touched it.
    float deathTimer = 0, deathSettleTimer = 0, boringDeathTimer = 0;
    bool agonyStarted = false;
    float agonyJumpDelayTimer = 0;
    float invincibleTimer = 0;
    float succeedTimer = 0;
    bool waitingToTurnUndead = false;
    bool waitingForExtraCorpse = false;
    bool awaitingRespawn =
        false;  ///< It still lies where it died until the host answers, and must not die there again.
    /// On the host: a death of this life has been told, so a repeated word of it owes no second trap point. A respawn,
    /// rising as a zombie or a new run opens another life.
    bool deathHeard = false;
    Template<Fly> zombieFlieTemplate;
    std::vector<Ref<Fly>> spawnedFlies;

    Template<HoldBToGiveUp> holdBEToGiveUpTemplate;
    Ref<HoldBToGiveUp> holdBToGiveUpInstance;
    /// The term that its label shows, on which label and in which language: a character that may give up is offered
    /// the same one at every step.
    std::string_view offeredTerm;
    Ref<Label> offeredOn;
    std::string offeredIn;
    float SuicideTime = 2.2f;
    float suicideTimer = 0;
    float forceAllowSuicideTimer = 0;
    bool backDownOnEnable = false;  ///< The give-up button must be released before it counts again.
    bool holdingRespawns = false;
    bool wantsToRetryUsed = false;
};

}  // namespace brambleton
