/*
 * Springs the spikes for a touch on the plate or a trigger from the network surrogate, and tells
 * the surrogate of touches seen here. The step handler rests whenever it has nothing to do, so
 * whatever gives it work has to call WakeInStep: the plate, the surrogate, SpikesOver, Reset and
 * Activate. Spring sets triggered, which bars another thrust until SpikesOver or Reset clears it.
 */
#include "game/pieces/traps/blades/pressure_trigger_spikes.h"

#include "engine/anim/animator.h"
#include "game/character/character.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/collision/check_colliding.h"

namespace brambleton {
namespace {

constexpr AnimatorId TriggeredParameter = "Triggered";

bool IsBody(const Character& character) {
    return (character.Dying() || character.Dead()) && !character.isGhost;
}

}  // namespace

REGISTER_COMPONENT(PressureTriggerSpikes);

void PressureTriggerSpikes::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("Animator", animator);
    fields.Required("Trigger", Trigger);
    fields.Optional("lockOutTime", lockOutTime);
    fields.Operation<&PressureTriggerSpikes::SpikesOver>("SpikesOver");
}

void PressureTriggerSpikes::OnStart() {
    ActiveBlock::OnStart();
    Trigger->onColliding.Connect(*this, [this] { WakeInStep(); });
}

void PressureTriggerSpikes::OnPieceStep() {
    HearSurrogate();
    if (!isActive) return RestInStep();
    // Stays awake while the lock-out runs, since a resting step would not count it down.
    if (LockOutTimer > 0) {
        LockOutTimer -= Time::StepLength;
        return;
    }
    // Reading the trigger clears it, so one that comes while they are up is spent.
    if (NetSurrogate && NetSurrogate->TriggerVal() && !triggered) Spring();
    // A thrust that the surrogate has just caused leaves triggered set, so it is not reported back
    // to the surrogate.
    if (Trigger->Colliding && !triggered) SpringForTheFirstOnThePlate();
    // Until the plate is touched, the trigger fires, or they are reset, switched on or back down, there is nothing to
    // do.
    if (!Trigger->Colliding || triggered) RestInStep();
}

void PressureTriggerSpikes::HearSurrogate() {
    // The surrogate can change after the start. The listener moves with it, so that the old one no
    // longer wakes this piece.
    if (heardSurrogate == NetSurrogate) return;
    if (heardSurrogate) heardSurrogate->onTrigger.Disconnect(*this);
    heardSurrogate = NetSurrogate;
    if (heardSurrogate) heardSurrogate->onTrigger.Connect(*this, [this] { WakeInStep(); });
}

void PressureTriggerSpikes::SpringForTheFirstOnThePlate() {
    for (const Ref<Character>& character : Trigger->CollidingCharacters) {
        if (!character || !SpringsThem(*character)) continue;
        Spring();
        if (NetSurrogate) NetSurrogate->SetTriggerVal();
        if (IsBody(*character)) deathTriggerOnce = true;
        return;
    }
}

bool PressureTriggerSpikes::SpringsThem(const Character& character) const {
    // A frozen character does not spring them, but the touched plate keeps the step awake, so they
    // rise once it thaws.
    if (character.Frozen()) return false;
    // Otherwise a body left lying on the plate would spring them again each time they came down.
    return !(deathTriggerOnce && IsBody(character));
}

void PressureTriggerSpikes::Spring() {
    animator->SetBool(TriggeredParameter, true);
    triggered = true;
}

void PressureTriggerSpikes::SpikesOver() {
    WakeInStep();
    triggered = false;
    animator->SetBool(TriggeredParameter, false);
}

void PressureTriggerSpikes::Reset() {
    ActiveBlock::Reset();
    WakeInStep();
    triggered = false;
    LockOutTimer = lockOutTime;
    animator->SetBool(TriggeredParameter, false);
    deathTriggerOnce = false;
}

void PressureTriggerSpikes::Enable() {
    ActiveBlock::Enable();
    Reset();
}

void PressureTriggerSpikes::Activate() {
    ActiveBlock::Activate();
    WakeInStep();
    // Cuts short a lock-out still running from Reset.
    LockOutTimer = 0;
}

void PressureTriggerSpikes::Pause() {
    ActiveBlock::Pause();
    animator->SetSpeed(0);
}

void PressureTriggerSpikes::Unpause() {
    ActiveBlock::Unpause();
    animator->SetSpeed(1);
}

}  // namespace brambleton
