#pragma once

#include <optional>
#include <string_view>

namespace brambleton {

class Label;

namespace Util_Text {

/// The whole font size at which the label would show `text`, or its own text. Best fit must be on.
int GetBestFitFontSize(Label& label, std::optional<std::string_view> text = {});

}  // namespace Util_Text

}  // namespace brambleton
