/*
 * Throws characters who touch the pad from above and shows the bounce. Collision callbacks lead to
 * `Touch`, which filters the contact, applies the throw and sets off the animation and the network
 * surrogate's trigger. The piece step serves the other direction: a surrogate's trigger wakes the
 * spring, which then plays the bounce without throwing anyone, and goes back to rest.
 */
#include "game/pieces/platforms/pushers/spring.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/frame/time.h"
#include "game/character/character.h"
#include "game/net/network_surrogate.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

REGISTER_COMPONENT(Spring);

namespace {

/// Added to every throw, so that a spring on a wall also lifts.
constexpr Vec2 Lift{0, 0.25f};

}  // namespace

void Spring::Describe(Fields& fields) {
    Placeable::Describe(fields);
    fields.Required("Trigger", Trigger);
    fields.Optional("Strength", Strength);
    fields.Optional("Direction", Direction);
    fields.Required("SpringAnimator", SpringAnimator);
}

void Spring::Touch(const Collision& collision) {
    // Contacts of the piece's other colliders are ignored.
    if (&collision.ownCollider != Trigger.Get()) return;
    Ref<Character> character = collision.otherCollider.FindInParents<Character>();
    if (!character || !IsAbove(*character)) return;

    const float now = Time::SinceSceneLoad();
    // Staying on the pad reports contact again and again, so each character has a waiting time of
    // its own: after a throw at 3.0 s, a touch at 3.1 s is ignored and one at 3.3 s throws again.
    if (const float* pushed = lastPushed.find(character); pushed && now - *pushed <= pushDelay) return;
    // Noted before the throw, so an impulse that the character refuses starts the wait as well.
    lastPushed[character] = now;

    Throw(*character);
    SpringAnimator->SetTrigger("Triggered");
    if (NetSurrogate) NetSurrogate->SetTriggerVal();
}

// Measured along the spring's own up direction, so it also holds for a turned spring. A character
// exactly level with it doesn't count.
bool Spring::IsAbove(const Character& character) const {
    const Vec3 offset = character.GetObject().Position() - GetObject().Position();
    return glm::dot(offset, GetObject().Up()) > 0;
}

void Spring::Throw(Character& character) {
    // The lift is added after the turn and so stays upward in the world. With the default values
    // an upright spring gives (0, 20), and one turned by 90 degrees gives (-16, 4).
    const Vec2 impulse = Strength * (Rotated(Direction, GetObject().Angle()) + Lift);
    // A refused impulse makes no sound and adds nothing to the statistics.
    if (!character.AddImpulse(impulse, 0.1f, true)) return;

    Audio::Post("SFX_Pieces_Spring", GetObject());
    StatTracker& tracker = StatTracker::Instance();
    if (SaveFileData* save = tracker.GetSaveFileDataForLocalPlayer(character.PlayerNumber, true)) {
        save->IncrementStat(Stats::SpringBounces);
    }
}

void Spring::OnPieceStep() {
    HearSurrogate();
    if (NetSurrogate && NetSurrogate->TriggerVal()) Bounce();
    // Until the trigger fires again there is nothing to do here: a throw comes with the touch.
    RestInStep();
}

void Spring::HearSurrogate() {
    // Moves the subscription along when the surrogate is replaced. The old one is disconnected
    // first, so that it can no longer wake this spring.
    if (heardSurrogate == NetSurrogate) return;
    if (heardSurrogate) heardSurrogate->onTrigger.Disconnect(*this);
    heardSurrogate = NetSurrogate;
    if (heardSurrogate) heardSurrogate->onTrigger.Connect(*this, [this] { WakeInStep(); });
}

void Spring::Bounce() {
    SpringAnimator->SetTrigger("Triggered");
    Audio::Post("SFX_Pieces_Spring", GetObject());
}

}  // namespace brambleton
