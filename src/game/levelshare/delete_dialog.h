#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// Asks the author of a shared level whether to delete it from the back end.
class DeleteDialog : public Component {
public:
    void DisplayLevelInfo(const std::string& /*code*/, const std::string& /*levelName*/) { Pending(); }
    void OnClickSubmit() { Pending(); }
    void HideAllPanes() { Pending(); }
    void OnClose() { HideAllPanes(); }
};

}  // namespace brambleton
