#pragma once

#include <optional>
#include <string>

#include "engine/scene/objects/ref.h"

namespace brambleton {

class Camera;
class ZoomCamera;

/// The controller of a scene that the session plays in, the treehouse's or a match's, as the session asks things of
/// it. `ITreehouseControl` and `IRoundControl` are the two kinds; the controllers live above the session, and enter
/// themselves in `LobbyManager` as they start.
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

}  // namespace brambleton
