#pragma once

#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

class OnlinePlayerUI;
class OnlinePlayerUISystem;

/// The plain button of the online pages: the online options and each row of the online player list. It does
/// nothing of its own when pressed; the row or the list that owns it reads the press and its job.
class PickableOnlineSettingButton : public PickableButton {
public:
    enum class OnlineSettingsButtonJobs {
        NameVisibilityButton,
        ChatAndEmotesButton,
        PlayerMute,
        PlayerKick,
        AreYouSureYes,
        AreYouSureNo,
        AreYouSureSlash,
        AreYouSureText,
        PlayerName,
        PlayerReport,
        AFKKicker,
        AFKKickerLabel,
        CameraFollow
    };

    void Describe(Fields& fields) override;

    /// Switches its text, pick colliders, image and sprite, where it has them, and leaves `Visible` alone.
    using PickableButton::Show;

    OnlineSettingsButtonJobs job = OnlineSettingsButtonJobs::NameVisibilityButton;
    /// Set by the list and its rows when they take the button in.
    Ref<OnlinePlayerUI> relatedOnlinePlayerUI;
    Ref<OnlinePlayerUISystem> relatedOnlinePlayerUISystem;
};

}  // namespace brambleton
