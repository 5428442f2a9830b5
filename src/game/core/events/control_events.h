#pragma once

namespace brambleton {

/// A player's character sprints, in this frame; the control tips count it. Player numbers are network numbers.
struct SprintUsedEvent {
    int PlayerNumber = 0;
};

}  // namespace brambleton
