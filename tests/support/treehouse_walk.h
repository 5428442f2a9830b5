#pragma once

#include <string>

#include "game/core/types/animals.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "support/playtest.h"

namespace brambleton {

class Camera;
class LobbyCursor;
class Object;

/// The real game from the title into the treehouse, with the mouse, the keyboard and pads as players use them.
class TreehouseWalk : public Playtest {
protected:
    using Playtest::Playtest;

    static LevelSelectController& Treehouse() { return *LevelSelectController::lastInstance; }
    static Camera& RoomCamera();

    void ClickOn(Camera& camera, const Object& target);

    /// A button of the scene's tablet, pressed with the mouse as the keyboard player does.
    void ClickOnTablet(const std::string& path);

    /// Boots the game and presses Space at the title, which opens the tablet.
    void BootToTheTablet();

    /// Space at the title, and "Play here" on the tablet.
    void PlayHere();
    void PlayHereFromTheTablet();

    static Ref<LobbyCursor> CursorNumbered(int networkNumber);

    /// A pad joins with its first button, and picks the animal with its own cursor.
    [[nodiscard]] bool JoinAndPick(VirtualPad& pad, int networkNumber, Animals animal);
};

}  // namespace brambleton
