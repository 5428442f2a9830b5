/*
 * Drives the animator of one set of lights: a flag starts and ends the show, while a pause changes
 * just the playback speed and leaves that flag as it was.
 */
#include "game/scenery/lights/dance_light_group.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(DanceLightGroup);

void DanceLightGroup::OnCreate() {
    animator = Find<Animator>();
    srs = FindAllInChildren<Sprite>(Inactive::Include);
}

void DanceLightGroup::Activate(bool enabled) {
    if (animator) animator->SetBool("Enabled", enabled);
}

void DanceLightGroup::Pause() {
    if (animator) animator->SetSpeed(0);
}

void DanceLightGroup::Unpause() {
    if (animator) animator->SetSpeed(1);
}

}  // namespace brambleton
