/*
 * Moves towards a point offset from its character, at a speed read from a curve. Initialize sets
 * the character and hands one of four sets of frames to the grass animator, which flips through
 * them.
 */
#include "game/stage/effects/fly.h"

#include "engine/system/math/random.h"
#include "game/character/character.h"
#include "game/stage/decoration/grass_animator.h"

namespace brambleton {

REGISTER_COMPONENT(Fly);

void Fly::Describe(Fields& fields) {
    fields.Optional("followOffset", followOffset);
    fields.Optional("flyFollowSpeed", flyFollowSpeed);
    fields.Required("customAnimator", customAnimator);
    fields.Required("fly1", looks[0]);
    fields.Required("fly2", looks[1]);
    fields.Required("fly3", looks[2]);
    fields.Required("fly4", looks[3]);
}

void Fly::Initialize(Character& character) {
    // Three of the six entries are 0, so the first look fills half the table and the others a
    // sixth each.
    static constexpr std::array lookByDieRoll{0, 1, 2, 3, 0, 0};
    followTarget = &character;
    customAnimator->SetFrames(looks[Random().Pick(lookByDieRoll)]);
}

void Fly::OnUpdate() {
    // It hovers in place before Initialize and after its character is destroyed.
    if (!followTarget) return;
    const Vec3 position = GetObject().Position();
    const Vec3 target = followTarget->GetObject().Position() + followOffset;
    // The curve is read at the squared distance, so 3 units away is looked up at 9.
    const float speed = flyFollowSpeed.Evaluate(glm::dot(target - position, target - position));
    GetObject().SetPosition(MoveTowards(position, target, speed * Time::Delta()));
}

}  // namespace brambleton
