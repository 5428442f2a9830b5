/*
 * Carries a grab from the touch to the slow motion and its end. A local touch and a grab seen
 * through the surrogate both lead to triggerSlowdown, which the triggered flag lets through once
 * until a reset clears it. The slow motion itself is kept by Timekeeper with this object as its
 * key, so the life-cycle methods pause and remove it by the same object.
 */
#include "game/pieces/items/stopwatch.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/character/character.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/network_surrogate.h"
#include "game/stage/timekeeper.h"

namespace brambleton {

REGISTER_COMPONENT(Stopwatch);

void Stopwatch::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("pickupEffect", pickupEffect);
    fields.Optional("TimeSlowCurve", TimeSlowCurve);
    fields.Optional("SlowRampTime", SlowRampTime);
    fields.Optional("SlowDuration", SlowDuration);
    fields.Optional("SlowSpeed", SlowSpeed);
}

bool Stopwatch::AlwaysRespawn() {
    const GameMode mode = GameSettings::GetInstance().GameMode();
    return mode == GameMode::FREEPLAY || mode == GameMode::CHALLENGE;
}

// Life

void Stopwatch::OnCreate() {
    ActiveBlock::OnCreate();
    animator = FindInChildren<Animator>();
}

void Stopwatch::OnDestroy() {
    ActiveBlock::OnDestroy();
    // The source is registered outside this component, so it has to be taken back when the
    // component goes.
    Timekeeper::RemoveSlowMoSource(GetObject());
}

void Stopwatch::Place(int playerNumber, bool sendEvent, bool force) {
    ActiveBlock::Place(playerNumber, sendEvent, force);
    startPosition = GetObject().Position();
}

void Stopwatch::Activate() {
    ActiveBlock::Activate();
    Timekeeper::RemoveSlowMoSource(GetObject());
}

void Stopwatch::Disable() {
    ActiveBlock::Disable();
    Timekeeper::RemoveSlowMoSource(GetObject());
}

void Stopwatch::Reset() {
    ActiveBlock::Reset();
    // Outside free play and challenges triggered stays true, so a used stopwatch cannot go off
    // again.
    if (!AlwaysRespawn()) return;
    ShowArt(true);
    // surrogateSeenGrabbed is left alone on purpose: if it were cleared too, an old true still in
    // the surrogate would look like a new grab and set the stopwatch off again.
    triggered = false;
    if (NetSurrogate && NetSurrogate->BoolVal()) NetSurrogate->SetBoolVal(false);
    Timekeeper::RemoveSlowMoSource(GetObject());
}

void Stopwatch::Pause() {
    ActiveBlock::Pause();
    if (animator) animator->SetSpeed(0);
    Timekeeper::PauseSlowMoSource(GetObject());
}

void Stopwatch::Unpause() {
    ActiveBlock::Unpause();
    if (animator) animator->SetSpeed(1);
    Timekeeper::UnpauseSlowMoSource(GetObject());
}

void Stopwatch::ShowArt(bool shown) {
    for (const Ref<Sprite>& sprite : ArtSprites) {
        if (sprite) sprite->SetEnabled(shown);
    }
}

void Stopwatch::DetachFromParent() {
    if (ParentPiece) ParentPiece->DetachPiece(*this, false);
}

// Grabbing

void Stopwatch::OnTriggerEnter(Collider& other) {
    if (!isActive || disabled) return;
    const Ref<Character> character = other.FindInParents<Character>();
    if (character && !character->Dead() && !character->Dying()) triggerSlowdown();
}

void Stopwatch::triggerSlowdown() {
    // The grabbing peer later reads back the true it wrote to the surrogate, and a second
    // character may touch the stopwatch; neither may start the effect twice.
    if (triggered) return;
    triggered = true;
    Audio::Post("SFX_Pieces_Stop_Watch_Picked_Up", GetObject());
    if (NetSurrogate && !NetSurrogate->BoolVal()) NetSurrogate->SetBoolVal(true);
    if (pickupEffect) {
        pickupEffect.Instantiate({.position = GetObject().Position(), .rotation = GetObject().Rotation()});
    }
    ShowArt(false);
    // The slow speed is relative to the game speed modifier: with the default 0.5, a modifier of
    // 1.5 gives 0.75.
    Timekeeper::AddSlowMoSource(GetObject(), SlowSpeed * Modifiers::GetInstance().GameSpeed(), SlowDuration,
                                SlowRampTime, TimeSlowCurve);
    // Where it respawns, the piece stays attached and unmarked, with only its art hidden, ready
    // for Reset to show it again.
    if (AlwaysRespawn()) return;
    DetachFromParent();
    markedForDestruction = true;
}

void Stopwatch::OnUpdate() {
    if (disabled) return;
    // A missing source means the slowdown is over, so no timer is kept here.
    if (triggered && !AlwaysRespawn() && !Timekeeper::HasSource(GetObject())) {
        DetachFromParent();
        SwitchColliderTo(ColliderModeEnum::NoColliders);
        markedForDestruction = true;
    }
    FollowOtherPeers();
}

void Stopwatch::FollowOtherPeers() {
    // One that is carried has no surrogate yet.
    if (!NetSurrogate) return;
    const bool grabbed = NetSurrogate->BoolVal();
    // Reads of false, true, true give a grab only at the second, when the value turns.
    const bool grabbedJustNow = grabbed && !surrogateSeenGrabbed;
    surrogateSeenGrabbed = grabbed;
    if (grabbedJustNow && !triggered) triggerSlowdown();
}

}  // namespace brambleton
