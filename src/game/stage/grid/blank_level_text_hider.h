#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Label;

/// Hides the blank level's help text in free play.
class BlankLevelTextHider : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Ref<Label> textElement;
    Ref<Object> textBackground;
};

}  // namespace brambleton
