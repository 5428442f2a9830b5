#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

/// While enabled, draws a border around the shapes of the graphics on its object. Of several, the widest lies lowest.
class Outline : public Component {
public:
    static constexpr int HookPriority = -1100;

    void Describe(Fields& fields) override;

    Color color = Color::Black;
    float width = 0;  ///< In the object's units; 0 for one that suits the graphic.
};

}  // namespace brambleton
