#pragma once

#include <array>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class Camera;
class GameControl;
class ZoomCamera;

/// Makes a scene the place of a match: on the host it spawns the round controller of the chosen game mode.
class CreateGameControl : public Component {
public:
    /// After the level's own objects.
    static constexpr int HookPriority = 200;

    void Describe(Fields& fields) override;

    /// The level brings the cameras, so that it has its own sky and can be seen before the match has arrived.
    Ref<ZoomCamera> MainCamera;
    Ref<Camera> UICamera;

private:
    void OnCreate() override;

    std::array<Template<GameControl>, 4> GameModeTemplates;  ///< By game mode.
};

}  // namespace brambleton
