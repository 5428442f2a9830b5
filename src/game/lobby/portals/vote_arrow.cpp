#include "game/lobby/portals/vote_arrow.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "game/character/character.h"

namespace brambleton {

REGISTER_COMPONENT(VoteArrow);

void VoteArrow::Describe(Fields& fields) {
    fields.Optional("ArrowSR", ArrowSR);
    fields.Optional("DarkLightsSR", DarkLightsSR);
    fields.Optional("VoteLocked", VoteLocked);
}

void VoteArrow::characterPresent() {
    chrPresent = true;
    TempDisabled = false;
}

void VoteArrow::characterLeft() {
    chrPresent = false;
    if (!VoteLocked) lightState = LightState::OFF;
}

namespace {

/// The voter gives the hue. How bright the arrow and its lights show is the animators' to say: a state keys that
/// once, as it is entered, so a full-strength colour written in between would keep the lights burning until the light
/// state next changes, long after the animal has walked on.
void TakeHue(Sprite& sprite, Color hue) {
    sprite.color = Color{hue.r, hue.g, hue.b, sprite.color.a};
}

}  // namespace

void VoteArrow::setColor(Color arrowColor, Color darkLights) {
    if (ArrowSR) TakeHue(*ArrowSR, arrowColor);
    if (DarkLightsSR) TakeHue(*DarkLightsSR, darkLights);
}

void VoteArrow::OnStart() {
    animator = Find<Animator>();
    const std::vector<Ref<Object>> children = GetObject().Children();
    if (!children.empty()) lightAnimator = children.front()->FindInChildren<Animator>(Inactive::Include);
    srs = GetObject().FindAllInChildren<Sprite>(Inactive::Include);
    chrPresent = false;
    if (!VoteLocked) lightState = LightState::OFF;
    if (lightAnimator) lightAnimator->SetInt("LightState", static_cast<int>(lightState));
}

void VoteArrow::OnUpdate() {
    const bool standing = lastCharacterSelected && lastCharacterSelected->OnGround();
    const bool lit = (chrPresent && ButtonPressed && !TempDisabled && standing) || VoteLocked;
    if (lit) SwitchAnimators(true);
    if (animator && animator->IsEnabled()) animator->SetBool("Enabled", lit);
    if (lightAnimator && lightAnimator->IsEnabled()) lightAnimator->SetInt("LightState", static_cast<int>(lightState));
}

void VoteArrow::SwitchAnimators(bool on) {
    if (animator && animator->IsEnabled() != on) animator->SetEnabled(on);
    if (lightAnimator && lightAnimator->IsEnabled() != on) lightAnimator->SetEnabled(on);
}

}  // namespace brambleton
