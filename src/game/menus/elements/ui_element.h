#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Anything that a `UIMenu` can show and hide.
class UIElement : public Component {
public:
    virtual void Show() = 0;
    virtual void Hide(bool forceQuickHide) = 0;
};

}  // namespace brambleton
