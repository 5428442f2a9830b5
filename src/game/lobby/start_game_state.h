#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Brings up the services that last for the run, then leaves the scene "Init" for the main menu.
class StartGameState : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnUpdate() override;

    int waitingFor = 0;  ///< Tasks that hold the main menu back.
    bool LoadMainMenu = false;
};

}  // namespace brambleton
