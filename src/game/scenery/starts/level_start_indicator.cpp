/*
 * Show and Hide switch the sign's text and its lamp together, so that the two always agree after
 * either call.
 */
#include "game/scenery/starts/level_start_indicator.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(LevelStartIndicator);

void LevelStartIndicator::Describe(Fields& fields) {
    fields.Optional("glowingLight", glowingLight);
    fields.Optional("startZoneText_Box", startZoneText_Box);
    fields.Required("lightAnimator", lightAnimator);
}

void LevelStartIndicator::Show() {
    // The text may be left out of a sign; the lamp's animator is required and is used unchecked.
    if (startZoneText_Box) startZoneText_Box->SetActive(true);
    lightAnimator->SetBool("On", true);
}

void LevelStartIndicator::Hide() {
    if (startZoneText_Box) startZoneText_Box->SetActive(false);
    lightAnimator->SetBool("On", false);
}

}  // namespace brambleton
