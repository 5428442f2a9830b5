/*
 * Moves `currentOpacity` a step each frame towards the target set by the character's invisible,
 * ghost and zombie states, for `Character::Tint` and the outfits to read.
 */
#include "game/character/art/character_opacity_controller.h"

#include "game/character/character.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {
namespace {

constexpr float GlimpseSeconds = 0.5f;

}  // namespace

REGISTER_COMPONENT(CharacterOpacityController);

void CharacterOpacityController::Describe(Fields& fields) {
    fields.Optional("transitionSpeed", transitionSpeed);
    fields.Optional("invisibleFramesThreshold", invisibleFramesThreshold);
}

void CharacterOpacityController::OnCreate() {
    character = FindInParents<Character>();
}

void CharacterOpacityController::OnStartPlayPhase() {
    // Adds to what is left, so two calls in a row give a full second.
    forceVisibleTime += GlimpseSeconds;
}

void CharacterOpacityController::OnUpdate() {
    if (!character) return;
    forceVisibleTime = std::max(forceVisibleTime - Time::Delta(), 0.0f);
    // One visible frame restarts the count. With a threshold of 3, fading starts on the fourth
    // invisible frame and at speed 4 takes a quarter of a second.
    invisibleFrames = character->Invisible() && forceVisibleTime <= 0 ? invisibleFrames + 1 : 0;
    currentOpacity = MoveTowards(currentOpacity, TargetOpacity(), transitionSpeed * Time::Delta());
}

float CharacterOpacityController::TargetOpacity() const {
    if (invisibleFrames > invisibleFramesThreshold) return 0;
    return character->isGhost && !character->isZombie ? GameSettings::GetInstance().ghostAlpha : 1;
}

}  // namespace brambleton
