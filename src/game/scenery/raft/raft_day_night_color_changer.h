#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class Sprite;

/// Tints sprites from their day colour to their night colour as the raft's day turns.
class RaftDayNightColorChanger : public Component {
public:
    void Describe(Fields& fields) override;
    void HandleTransition(float progress);

private:
    void OnCreate() override;

    std::vector<Ref<Sprite>> renderers;  ///< Every sprite on the object and below when none are named.
    Color startColor = Color::White;
    Color endColor = Color::White;
};

}  // namespace brambleton
