#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/tablet/tablet_rule.h"

namespace brambleton {

/// The dialog that edits one rule or option and sends the change to every player.
class TabletModalOverlay : public Component {
public:
    /// Opens it on the rule; `onClosed` runs when it closes.
    void Initialize(TabletRule, std::function<void()> /*onClosed*/) { Pending(); }
    void OnCancel() { Pending(); }
    void Close() { Pending(); }

    /// Open, or on its way open.
    bool IsOpen() const { return isOpen; }

    bool isOpen = false;
};

/// The list of rule presets, laid over the rule book.
class TabletPresetSelectOverlay : public Component {
public:
    bool IsOpen() const {
        Pending();
        return false;
    }
};

}  // namespace brambleton
