#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/types/background_type.h"

namespace brambleton {

/// On the top object of a background's template: which one it is.
class CustomBackground : public Component {
public:
    void Describe(Fields& fields) override;

    BackgroundType background = BackgroundType::None;
};

}  // namespace brambleton
