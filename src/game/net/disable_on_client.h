#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Switches its object off on every machine of a session but the host.
class DisableOnClient : public Component {
private:
    void OnStart() override;
};

}  // namespace brambleton
