#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// The main menu's news.
class MainMenuAnnouncement : public Component {
public:
    void AllowToShow(bool /*allowed*/) { Pending(); }
};

}  // namespace brambleton
