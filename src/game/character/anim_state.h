#pragma once

namespace brambleton {

/// The value of the animator's "State". The numbers travel between peers, and the names are written into ghosts.
enum class AnimState { IDLE, RUN, WALK, SIT, JUMP, LAND, SLIDE, DIE, WIN };

/// The value of the animator's "SecondaryState".
enum class SecondaryAnimState { NONE, LOOKUP, CROUCH, DEADFALL };

/// The parameters of a character's animator, as peers name them to each other.
enum class AnimParam { STATE, SECONDARYSTATE, FLIP, DEATHTRIGGER, VERTICALDIRFLOAT, DEATHTRIGGERFORCE };

}  // namespace brambleton
