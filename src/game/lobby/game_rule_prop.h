#pragma once

#include "engine/scene/component.h"

namespace brambleton {

class InventoryBook;

/// The rule stand of the treehouse, which opens the lobby's rule book.
class GameRuleProp : public Component {
public:
    static inline Ref<InventoryBook> GameRuleBook;
};

}  // namespace brambleton
