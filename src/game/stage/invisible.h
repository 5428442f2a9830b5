#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// The picture on its object is for previews, and hidden in the game.
class Invisible : public Component {
private:
    void OnStart() override;
};

}  // namespace brambleton
