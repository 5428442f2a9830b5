#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// Gives its object's sprite the picture of the button with which the main player accepts.
class AcceptButtonSwitcher : public Component {
    void OnStart() override;
};

}  // namespace brambleton
