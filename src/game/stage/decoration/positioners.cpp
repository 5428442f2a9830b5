/*
 * Four small components that place their object: two set its world position on every update, and
 * two zero its local or anchored position once at the start.
 */
#include "game/stage/decoration/positioners.h"

#include "engine/ui/ui_rect.h"

namespace brambleton {

REGISTER_COMPONENT(MatchTransform);
REGISTER_COMPONENT(ForceGlobalPosition);
REGISTER_COMPONENT(ZeroOnStart);
REGISTER_COMPONENT(ZeroAnchoredPositionOnStart);

void MatchTransform::Describe(Fields& fields) {
    fields.Optional("followTransform", followTransform);
    fields.Optional("OffsetVector", OffsetVector);
}

void MatchTransform::OnUpdate() {
    // Without an object to follow, it stays where it is.
    if (followTransform) GetObject().SetPosition(followTransform->Position() + ToVec3(OffsetVector));
}

void ForceGlobalPosition::Describe(Fields& fields) {
    fields.Optional("X", X);
    fields.Optional("Y", Y);
    fields.Optional("Z", Z);
    fields.Optional("Position", Position);
}

void ForceGlobalPosition::OnUpdate() {
    // The mask picks per axis: with just X set and Position (5, 0, 0), an object at (1, 2, 3) goes
    // to (5, 2, 3).
    GetObject().SetPosition(glm::mix(GetObject().Position(), Position, glm::bvec3(X, Y, Z)));
}

void ZeroOnStart::OnStart() {
    GetObject().SetLocalPosition(Vec3(0));
}

void ZeroAnchoredPositionOnStart::OnStart() {
    Find<UiRect>()->SetAnchoredPosition(Vec2(0));
}

}  // namespace brambleton
