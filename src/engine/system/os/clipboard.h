#pragma once

#include <string>
#include <string_view>

/// The system's clipboard; in a run without a window, one of the game's own. Main thread only.
namespace brambleton::Clipboard {

std::string Text();
void SetText(std::string_view text);

}  // namespace brambleton::Clipboard
