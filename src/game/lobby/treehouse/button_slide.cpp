/*
 * Runs a sprung plate that animals press by landing on it. The collision callbacks only remember
 * who landed; `OnStep` moves the plate and turns that landing into a press once it is deep enough,
 * raising `TriggeredThisFrame`. `timer` spaces the presses out, and locking drops a landing that
 * has not pressed yet. Local calls and the network message both lock through `SetLocked`.
 */
#include "game/lobby/treehouse/button_slide.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/menus/scene_scripts/scene_scripts.h"
#include "game/net/messages/rule_messages.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {

REGISTER_COMPONENT(ButtonSlide);

namespace {

/// Only an animal's feet, its one solid part, press the button.
constexpr Tag PressingTags = Tag::Player;

}  // namespace

void ButtonSlide::Describe(Fields& fields) {
    fields.Optional("slideDistance", slideDistance);
    fields.Optional("triggerDistance", triggerDistance);
    fields.Optional("pushDownVelocityTrigger", pushDownVelocityTrigger);
    fields.Optional("resetTime", resetTime);
    fields.Optional("pushupForce", pushupForce);
    fields.Optional("ForceMultiplier", ForceMultiplier);
    fields.Optional("velocityFriction", velocityFriction);
    fields.Optional("characterCounter", counter);
    fields.Optional("mass", mass);
    fields.Optional("extraMassFactor", extraMassFactor);
    fields.Optional("lockoutButtonSign", lockoutButtonSign);
    fields.Required("body", body);
}

void ButtonSlide::OnStart() {
    initialPosition = GetObject().Position();
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
}

void ButtonSlide::OnDestroy() {
    GameEventManager::RemoveListenerFromAll(this);
}

void ButtonSlide::handleEvent(const GameEvent& event) {
    if (const auto* lock = MessageIn<MsgSetGameModeLock>(event)) {
        SetLocked(lock->Locked);
        // `LockPartyButton` follows the network message alone; `Lock` and `Unlock` change only
        // `ModeLocked`.
        GameSettings::GetInstance().LockPartyButton = lock->Locked;
    }
}

void ButtonSlide::Lock() {
    SetLocked(true);
}

void ButtonSlide::Unlock() {
    SetLocked(false);
}

void ButtonSlide::SetLocked(bool lock) {
    locked = lock;
    if (lockoutButtonSign) lockoutButtonSign->SetBool("LockedOut", lock);
    GameSettings::GetInstance().ModeLocked = lock;
}

void ButtonSlide::SimulatePress(bool hasAudio) {
    // Restarting the timer also keeps a real landing from pressing again until `resetTime` has
    // passed.
    timer = 0;
    TriggeredThisFrame = true;
    withAudio = hasAudio;
}

void ButtonSlide::HoldAtRest() {
    body->SetPosition(Vec2(initialPosition));
    body->SetVelocity({0, 0});
}

void ButtonSlide::OnStep() {
    const int standing = counter ? counter->overlaps : 0;
    // The first animal adds nothing. With a mass of 1 and a factor of 0.5, three animals give 1 +
    // 1 * 0.5 * 2 = 2, before the gravity scale.
    body->SetMass((mass + mass * extraMassFactor * static_cast<float>(std::max(standing - 1, 0))) *
                  Modifiers::GetInstance().GravityScale());
    timer += Time::Delta();
    if (locked) {
        // Forgotten here, or a landing from before the lock would press the button after the
        // unlock.
        lander = nullptr;
        return HoldAtRest();
    }

    const Vec2 at = body->Position();
    // Depth grows downwards: a plate resting at y 3 and now at 2.75 is 0.25 deep. A negative depth
    // means the spring has carried it past its rest, where it is stopped.
    const float depth = initialPosition.y - at.y;
    if (depth < 0) {
        lander = nullptr;
        return HoldAtRest();
    }
    // This comes before the clamp, which returns early; otherwise a plate driven past
    // `slideDistance` in one step would miss its press in that step.
    PressIfLandedOn(depth);
    if (depth > slideDistance) {
        body->SetPosition(Vec2(initialPosition.x, initialPosition.y - slideDistance));
        return;
    }
    // The curve is read by the share of the travel used, so 0.2 of 0.4 reads it at 0.5. Friction
    // then scales the sum: a velocity of -2 with a push of 0.4 becomes 0.85 * -1.6 = -1.36.
    const float push = pushupForce.Evaluate(depth / slideDistance) * ForceMultiplier * Time::Delta();
    body->SetVelocity({0, velocityFriction * (push + body->Velocity().y)});
}

void ButtonSlide::OnLateUpdate() {
    const Vec3 at = GetObject().Position();
    // Sideways shoves are undone here; only x is put back, so the sinking in y stays.
    if (at.x != initialPosition.x) GetObject().SetPosition(Vec3(initialPosition.x, at.y, at.z));
}

void ButtonSlide::OnCollisionEnter(const Collision& collision) {
    NoteLanding(collision);
}

void ButtonSlide::OnCollisionStay(const Collision& collision) {
    // A contact that began during the reset time can still count, since each further report is
    // tested afresh.
    NoteLanding(collision);
}

// An animal's feet touch the plate only in the step that it lands: the plate sinks far enough a few steps later.
void ButtonSlide::NoteLanding(const Collision& collision) {
    if (locked || timer <= resetTime || !collision.otherBody) return;
    const CollisionTag* tag = CollisionTag::Of(collision.otherCollider);
    if (!tag || !tag->ContainsAllTags(PressingTags)) return;
    // Falling is negative: with the trigger at -1, a speed of -3 counts, while -0.5 and exactly -1
    // do not.
    if (collision.otherBody->Velocity().y >= pushDownVelocityTrigger) return;
    lander = collision.otherBody->GetObject().FindInParents<Character>();
}

void ButtonSlide::PressIfLandedOn(float depth) {
    // A plate still too shallow keeps its lander, so a later step can complete the press.
    if (!lander || timer <= resetTime || depth < triggerDistance) return;
    // Only the peer with authority over the animal raises the flag and plays the sound. The others
    // still clear the lander and restart the timer below.
    if (lander->HasAuthority()) {
        TriggeredThisFrame = true;
        Audio::Post(fmt::format("SFX_{}_StepOnPartyModeButton", lander->CharacterSFXNameNoCustom()),
                    lander->GetObject());
    }
    lander = nullptr;
    timer = 0;
}

}  // namespace brambleton
