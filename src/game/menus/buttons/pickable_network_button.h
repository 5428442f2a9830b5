#pragma once

#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

/// A button of the online menus.
class PickableNetworkButton : public PickableButton {
public:
    static inline Ref<PickableNetworkButton> backButton;
};

}  // namespace brambleton
