/*
 * Keeps its sprite and animator off until `Poof` turns them on and fires the animation.
 * `donePoofing`, which is called by name, turns both off again and resets the local position.
 */
#include "game/stage/effects/smoke_effect.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(SmokeEffect);

void SmokeEffect::Describe(Fields& fields) {
    fields.Optional("PositionOffset", PositionOffset);
    fields.Optional("DefaultScale", DefaultScale);
    fields.Operation<&SmokeEffect::donePoofing>("donePoofing");
}

void SmokeEffect::OnCreate() {
    animator = Find<Animator>();
    sprite = Find<Sprite>();
    Show(false);
}

void SmokeEffect::SetTint(Color tint) {
    sprite->color = tint;
}

void SmokeEffect::Poof() {
    // Comes before the trigger because `donePoofing` left the animator disabled.
    Show(true);
    animator->SetTrigger("Poof");
}

void SmokeEffect::donePoofing() {
    Show(false);
    GetObject().SetLocalPosition(Vec3(0));
}

void SmokeEffect::Show(bool shown) {
    sprite->SetEnabled(shown);
    animator->SetEnabled(shown);
}

}  // namespace brambleton
