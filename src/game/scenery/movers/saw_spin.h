#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// A blade of the level that turns whatever happens.
class SawSpin : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    float spinSpeed = 5;  ///< Degrees a second.
};

}  // namespace brambleton
