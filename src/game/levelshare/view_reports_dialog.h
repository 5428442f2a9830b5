#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class ScrollArrowController;

/// Shows moderators the reports filed on one shared level.
class ViewReportsDialog : public Component {
public:
    void DisplayLevelData(const std::string& /*code*/, const std::string& /*snapshotName*/) { Pending(); }
    void OnClose() { Pending(); }

    Ref<ScrollArrowController> scrollArrowContainer;
};

}  // namespace brambleton
