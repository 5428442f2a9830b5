#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class UnLockBox;

/// Lets a clip tell the camera that an unlock box is no longer worth watching.
class RemoveCameraTarget : public Component {
public:
    void Describe(Fields& fields) override;
    void removeCameraTartget();

private:
    Ref<UnLockBox> unlockBox;
};

}  // namespace brambleton
