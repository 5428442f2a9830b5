#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class EmoteSystem;

/// Lets the wheel's clips close the wheel when a sent phrase has had its moment.
class EmoteAnimationEvent : public Component {
public:
    void Describe(Fields& fields) override;
    void HideEmoteUI();

private:
    void OnCreate() override;

    Ref<EmoteSystem> emoteSystem;
};

}  // namespace brambleton
