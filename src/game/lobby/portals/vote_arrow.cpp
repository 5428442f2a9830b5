#include "game/lobby/portals/vote_arrow.h"

#include "engine/system/pending.h"

namespace brambleton {

REGISTER_COMPONENT(VoteArrow);

void VoteArrow::Describe(Fields& /*fields*/) {
    Pending();
}

void VoteArrow::characterPresent() {
    chrPresent = true;
    TempDisabled = false;
}

void VoteArrow::characterLeft() {
    chrPresent = false;
    if (!VoteLocked) lightState = LightState::OFF;
}

void VoteArrow::setColor(Color /*arrowColor*/, Color /*darkLights*/) {
    Pending();
}

void VoteArrow::enableSpriteRenders(bool /*show*/) {
    Pending();
}

void VoteArrow::disableSpriteRenderers() {
    Pending();
}

void VoteArrow::OnStart() {
    Pending();
}

void VoteArrow::OnUpdate() {
    Pending();
}

void VoteArrow::SwitchAnimators(bool /*on*/) {
    Pending();
}

}  // namespace brambleton
