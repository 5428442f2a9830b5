#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// One page or screen of an `InventoryBook`.
class InventoryPage : public Component {
public:
    enum class PageTypes { nonePage = 27 };

    PageTypes ScreenBackButtonTarget = PageTypes::nonePage;
};

}  // namespace brambleton
