/*
 * Switches a figure's sprite and animator on and off together and passes its state to the animator
 * as a number. OnCreate must run first, since it finds both components, and it leaves the figure
 * hidden.
 */
#include "game/core/players/spectator.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(Spectator);

void Spectator::OnCreate() {
    animator = Find<Animator>();
    sprite = Find<Sprite>();
    Hide();
}

void Spectator::SetShown(bool shown) {
    sprite->SetEnabled(shown);
    animator->SetEnabled(shown);
}

void Spectator::SetState(SpectatorState newState) {
    state = newState;
    animator->SetInt("State", ToInt(state));
}

}  // namespace brambleton
