#pragma once

#include <optional>
#include <string>

#include "engine/scene/ref.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Camera;
class Color;
class LobbyPlayer;
class Object;
class ZoomCamera;

/// The controller of a scene that the session plays in, the treehouse's or a match's, as the session asks things of
/// it. The controllers live above the session, and enter themselves in `LobbyManager` as they start.
class SessionStage {
public:
    /// The camera that follows the players, and the overlay's.
    virtual Ref<ZoomCamera> StageCamera() const = 0;
    virtual Ref<Camera> StageUICamera() const = 0;

    /// Fades the scene out and goes back to the main menu, where the players read the reason if there is one.
    virtual void BackToMainMenu(std::optional<std::string> abortReason) = 0;

    /// The session is gone, and the stage must not step on as if it were there.
    virtual void DeclareSessionDead() {}

protected:
    ~SessionStage() = default;
};

/// The treehouse, where the session's players pick their animals.
class TreehouseStage : public SessionStage {
public:
    virtual bool IsCharacterTaken(Animals animal) const = 0;

    /// Every peer hears of the pick; `playerNumber` is the network number less one.
    virtual void RpcPlayerPickedCharacter(int playerNumber, Animals animal, Color color, bool hotseat) = 0;

    /// Host: frees the animal on every peer; `lobbyPlObj` may be null.
    virtual void ResetCharacter(Object* characterObj, Object* lobbyPlObj) = 0;

    /// What the player's own peer shows once they have picked: the hot seat's message, and no more cursor.
    virtual void ShowPickedAnimalOf(LobbyPlayer& player) = 0;

    /// A player has left, and the countdown to the level starts again from nothing.
    virtual void StopCountDown() = 0;

protected:
    ~TreehouseStage() = default;
};

}  // namespace brambleton
