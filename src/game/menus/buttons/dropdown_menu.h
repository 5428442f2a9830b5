#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// A list of choices that folds out of a button.
class DropdownMenu : public Component {
public:
    static inline bool dropdownDeployed = false;
};

}  // namespace brambleton
