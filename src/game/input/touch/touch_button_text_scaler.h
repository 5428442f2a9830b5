#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class TouchButtonControl;
class UiRect;

/// Keeps the label of an on-screen button in proportion to the button.
class TouchButtonTextScaler : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Ref<TouchButtonControl> control;
    Ref<UiRect> labelRect;
    float prevScale = -1;
};

}  // namespace brambleton
