#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// What a mouse click on a screen element reaches: the element's own object or one of its parents.
class IPointerClickHandler {
public:
    enum class Button { Primary, Secondary };

    virtual void OnPointerClick(Button button) = 0;

protected:
    ~IPointerClickHandler() = default;
};

/// Hands each click of the left or right mouse button to the handler under the pointer, for a screen that is used with
/// a mouse rather than with pick cursors.
class PointerClicks : public Component {
private:
    void OnUpdate() override;
};

}  // namespace brambleton
