/*
 * Measures the block's own movement in each step and hands it to riders through a single stored
 * modifier, which is rewritten whenever the motion is asked for.
 */
#include "game/scenery/movers/moving_level_block.h"

#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(MovingLevelBlock);

void MovingLevelBlock::Describe(Fields& fields) {
    MultipiecePart::Describe(fields);
    fields.Optional("CustomAttachedSpriteLayer", CustomAttachedSpriteLayer);
}

void MovingLevelBlock::OnStart() {
    MultipiecePart::OnStart();
    pms = {PhysicsModifier(PhysicsModifier::ModType::BaseMotion, 0, Vec2(0), &GetObject())};
}

void MovingLevelBlock::Act(float deltaTime) {
    if (paused || scoreboard) return;
    velocity.Measure(GetObject().Position2D(), deltaTime);
}

void MovingLevelBlock::Activate() {
    MultipiecePart::Activate();
    // Any distance covered before activation is left out: the next measurement yields zero and
    // only notes the position.
    velocity.Restart();
}

void MovingLevelBlock::Reset() {
    MultipiecePart::Reset();
    velocity.RestartAt(GetObject().Position2D());
}

void MovingLevelBlock::SpriteAssignmentRule(Sprite* sprite) {
    // Without a custom layer, or without a sprite to put on it, the base rule decides.
    if (!CustomAttachedSpriteLayer || !sprite) return MultipiecePart::SpriteAssignmentRule(sprite);
    sprite->sortingLayer = *CustomAttachedSpriteLayer;
}

PhysicsModifiers MovingLevelBlock::Motion() {
    // The modifier is made in OnStart, so a query before that gets no motion.
    if (pms.empty()) return {};
    velocity.Describe(pms.front());
    return StoredModifiers();
}

}  // namespace brambleton
