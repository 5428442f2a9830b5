#pragma once

#include <string_view>

#include "engine/assets/content_node.h"

namespace brambleton {

/// The `<graph>` element for a name such as "character/body animal=horse", with everything that is only shorthand
/// written out: the file that it extends, its variables, and the clips that its states use.
ContentNode LoadGraphSource(std::string_view name);

/// The element without its contents: enough to blame it for a mistake that shows later.
ContentNode PlaceOf(const ContentNode& element);

}  // namespace brambleton
