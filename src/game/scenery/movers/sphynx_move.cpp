/*
 * Mirrors the block's run state in its animator: activation and reset switch the movement flag,
 * pausing only touches the playback speed.
 */
#include "game/scenery/movers/sphynx_move.h"

#include "engine/anim/animator.h"

namespace brambleton {

REGISTER_COMPONENT(SphynxMove);

void SphynxMove::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("SphynxAnimator", SphynxAnimator);
}

void SphynxMove::Activate() {
    ActiveBlock::Activate();
    SphynxAnimator->SetBool("Moving", true);
}

void SphynxMove::Reset() {
    ActiveBlock::Reset();
    SphynxAnimator->SetBool("Moving", false);
}

void SphynxMove::Pause() {
    ActiveBlock::Pause();
    // The flag stays as it was, so unpausing carries on from the same pose.
    SphynxAnimator->SetSpeed(0);
}

void SphynxMove::Unpause() {
    ActiveBlock::Unpause();
    SphynxAnimator->SetSpeed(1);
}

}  // namespace brambleton
