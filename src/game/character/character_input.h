#pragma once

namespace brambleton {

/// What a character's player is doing with the controls, gathered between two physics steps.
struct CharacterInput {
    /// Forgets the presses and releases, and keeps what is held.
    void ClearEdges() {
        jumpDown = sprintDown = suicideDown = danceDown = rotateLeftDown = rotateRightDown = false;
        jumpUp = sprintUp = suicideUp = danceUp = false;
    }

    // The two sticks, each from 0 to 1. A cannon's boost damps `left` and `right`, but not the raw two.
    float left = 0, right = 0, up = 0, down = 0;
    float left2 = 0, right2 = 0, up2 = 0, down2 = 0;
    float leftInput = 0, rightInput = 0;

    // Held.
    bool jump = false, sprint = false, suicide = false, dance = false;
    bool leftTrigger = false, rotateLeft = false, rotateRight = false;

    // Pressed, and released, since the last step.
    bool jumpDown = false, sprintDown = false, suicideDown = false, danceDown = false;
    bool rotateLeftDown = false, rotateRightDown = false;
    bool jumpUp = false, sprintUp = false, suicideUp = false, danceUp = false;

    bool forceNextJump = false;  ///< The game, not the player, asked for the jump: it makes no sound.
};

}  // namespace brambleton
