#pragma once

namespace brambleton {

/// With Left Shift and F8, an administrator asks to be an ordinary player at the next sign-in. Call it every frame.
void PollModeratorShortcut();

}  // namespace brambleton
