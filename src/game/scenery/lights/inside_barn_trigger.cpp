/*
 * Fades some sprites out and others in while a player is in the trigger, and back again
 * afterwards. Contacts raise a flag which OnStep reads and then clears, so it has to be raised
 * anew for the fade to go on.
 */
#include "game/scenery/lights/inside_barn_trigger.h"

#include "engine/render/sprite.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {

REGISTER_COMPONENT(InsideBarnTrigger);

void InsideBarnTrigger::Describe(Fields& fields) {
    fields.Optional("barnfront", barnfront);
    fields.Optional("AllSprites", AllSprites);
    fields.Optional("ShowSprites", ShowSprites);
    fields.Optional("fadeSpeed", fadeSpeed);
}

void InsideBarnTrigger::OnStep() {
    // With a front, its present opacity is the starting point, so a change made to it elsewhere is
    // carried on from.
    if (barnfront) alpha = barnfront->color.a;
    // At a fadeSpeed of 2 a full fade takes half a second.
    const float step = fadeSpeed * Time::StepLength;
    alpha = characterInside ? std::max(alpha - step, 0.0f) : std::min(alpha + step, 1.0f);
    if (barnfront) barnfront->SetAlpha(alpha);
    for (const Ref<Sprite>& sprite : AllSprites) {
        if (sprite) sprite->SetAlpha(alpha);
    }
    for (const Ref<Sprite>& sprite : ShowSprites) {
        if (sprite) sprite->SetAlpha(1 - alpha);
    }
    characterInside = false;
}

void InsideBarnTrigger::OnTriggerStay(Collider& other) {
    const CollisionTag* tag = CollisionTag::Of(other);
    if (tag && tag->ContainsAnyTag(Tag::Player)) characterInside = true;
}

}  // namespace brambleton
