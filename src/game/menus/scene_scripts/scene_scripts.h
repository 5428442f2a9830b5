#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"
#include "game/stage/decoration/spin_object.h"

namespace brambleton {

class Character;
class Sprite;

/// Carries what the game hears from: it lives across scenes and follows the game camera, else the main camera.
/// Our mixer does not place sounds in space, so no scene needs a listener.
class RegisterListeners : public Component {
private:
    void OnCreate() override;
    void OnUpdate() override;
};

/// Snaps an object's box to the grid while a level is being laid out. In the running game it switches itself off,
/// so a designer adds it by hand while laying a level out and the finished scenes keep none.
class snapper : public Component {
public:
    void Describe(Fields& fields) override;

    /// Moves the object to the centre of its box with every edge on the grid.
    void Snap();

private:
    void OnCreate() override;
    void OnUpdate() override;

    bool snapOn = true;
    int mult = 1;  ///< Cells to the unit.
};

/// Counts the characters in its trigger, each once, whichever of their colliders are inside.
class characterCounter : public Component {
public:
    int overlaps = 0;
    std::vector<Ref<Character>> hoverCharacters;

private:
    void OnUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

/// A strip of tape that comes off for good when a player brushes past it.
class DuckTapeHide : public Component {
private:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;

    Ref<Sprite> sprite;
};

}  // namespace brambleton
