/*
 * Gives a strand a random sideways offset and stretch factor when it is created; once triggered
 * with a target, it turns and stretches the strand toward that target on each update, until Finish
 * destroys it.
 */
#include "game/pieces/traps/honey/honey_sticker.h"

#include "engine/anim/animator.h"
#include "engine/system/math/random.h"

namespace brambleton {
namespace {

constexpr float MostOffset = 0.3f;
constexpr float LeastStretch = 0.5f;
constexpr float MostStretch = 2.5f;
constexpr int StrandLooks = 3;
constexpr float QuarterTurn = 90;

}  // namespace

REGISTER_COMPONENT(HoneySticker);

void HoneySticker::Describe(Fields& fields) {
    fields.Optional("animator", animator);
    fields.Operation<&HoneySticker::Finish>("Finish");
}

void HoneySticker::Finish() {
    GetObject().Destroy();
}

void HoneySticker::OnCreate() {
    offset = Random().Range(-MostOffset, MostOffset);
    scale = Random().Range(LeastStretch, MostStretch);
}

void HoneySticker::triggerHoneyStick(Object& stickyTarget) {
    StickyTarget = &stickyTarget;
    followingCharacter = true;
    if (!animator) return;
    animator->SetInt("Picker", Random().Range(0, StrandLooks));
    animator->SetTrigger("StickTrigger");
}

void HoneySticker::OnUpdate() {
    if (!followingCharacter || !StickyTarget) return;
    Vec3 way = StickyTarget->Position() - GetObject().Position();
    way.x += offset;
    const float length = glm::length(way);
    // The random factor makes strands of one length look different: at length 2 a scale of 0.5
    // gives 1, while 2.5 would give 5 and is cut to 2.5.
    GetObject().SetLocalScale({1, std::clamp(length * scale, LeastStretch, MostStretch), 1});
    const Vec2 direction = length > 0.00001f ? Vec2(way.x, way.y) / length : Vec2(0);
    // An unturned strand points up, so a target straight above, at 90 degrees, needs angle 0.
    GetObject().SetAngle(glm::degrees(std::atan2(direction.y, direction.x)) - QuarterTurn);
}

}  // namespace brambleton
