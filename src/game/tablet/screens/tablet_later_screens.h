#pragma once

#include <functional>

#include "engine/system/pending.h"
#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

/// The rule book of the tablet.
class TabletRulesScreen : public TabletScreen {
public:
    void Initialize() { Pending(); }

    /// The live rules no longer match the chosen preset.
    static void MarkRulesDirty() { Pending(); }

    /// Slides from the main page to one of its sub-pages, and remembers it.
    void EnterSubdialog(Object& /*target*/) { Pending(); }

    Ref<Object> modifierSettingsSubdialog;  ///< The page of the modifiers.
};

/// What is known of the level that was loaded from a snapshot.
class TabletLoadedLevelScreen : public TabletScreen {
public:
    bool CurrentlyInSnapshot() const {
        Pending();
        return false;
    }
};

/// The online button of the main menu home, with its spinner and ban notice.
class TabletMainMenuOnlineIndicator : public Component {
public:
    /// Runs the main user's online checks, and answers whether they passed.
    void OnClickPlayOnlineButton(std::function<void(bool)> onChecked) {
        Pending();
        onChecked(false);
    }

    /// While set, the indicator leaves its button alone.
    void SetRechecking(bool) { Pending(); }
    void SetButtonState(bool /*spinnerOn*/, bool /*buttonOn*/) { Pending(); }
};

}  // namespace brambleton
