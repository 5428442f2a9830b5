/*
 * Turns repeated contact reports into a single press and a single release by comparing each step's
 * contact with that of the step before.
 */
#include "game/scenery/props/floor_button.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {

void FloorButton::Describe(Fields& fields) {
    fields.Optional("buttonAnimator", buttonAnimator);
    fields.Optional("wiseAudioString", wiseAudioString);
}

void FloorButton::OnTriggerStay(Collider& other) {
    const Ref<CollisionTag> tag = other.Find<CollisionTag>();
    if (tag && tag->ContainsAnyTag(Tag::Player)) characterInside = true;
}

void FloorButton::OnStep() {
    // A second character stepping on while the first still stands there presses nothing.
    if (characterInside && !characterInsideLastFrame) {
        OnPress();
        if (buttonAnimator) buttonAnimator->SetBool("ButtonPressed", true);
    } else if (!characterInside && characterInsideLastFrame) {
        if (buttonAnimator) buttonAnimator->SetBool("ButtonPressed", false);
    }
    characterInsideLastFrame = characterInside;
    // Contact must be reported anew before the next step; silence is what counts as stepping off.
    characterInside = false;
}

}  // namespace brambleton
