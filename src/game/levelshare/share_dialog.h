#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/core/types/level_types.h"

namespace brambleton {

/// The computer's dialog that gives a level a code, publishes it and shares it.
class ShareDialog : public Component {
public:
    void DisplayLevelData(const std::string& /*code*/, const std::string& /*levelName*/) { Pending(); }
    void HideAllPanes() { Pending(); }
    void OnClose() { HideAllPanes(); }
    void OnClickGenerateCode() { Pending(); }
    void OnClickShareReddit() { Pending(); }
    void OnClickShareTwitter() { Pending(); }
    void OnClickPublish() { Pending(); }
    void OnClickUnpublish() { Pending(); }

    LevelTypes selectedLevelType = LevelTypes::Versus;
};

}  // namespace brambleton
