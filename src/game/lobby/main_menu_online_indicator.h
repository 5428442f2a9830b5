#pragma once

#include <functional>
#include <string>

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class BoxCollider;
class Graphic;
class Label;
class PickableMainMenuButton;

/// The play-online button of a page of the menu book: greyed while the back end cannot be reached, spinning while it
/// signs in, and with a banned player's notice beside it.
class MainMenuOnlineIndicator : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void SetPlayOnlineButtonState(bool spinnerActive, bool buttonActive);
    /// Checks the main user as the session stands. A passed check leaves every menu-book button blocked for the
    /// online menu to take over; a failed one gives them back.
    void OnClickPlayOnlineButton(std::function<void(bool)> onResponse);
    /// The main user's check, answered at once; a session that is down answers only `after`.
    static void EnsureMainUserOnlinePermissionsValid(std::function<void(bool)> onResponse, std::function<void()> before,
                                                     std::function<void(bool)> after, Component* runner);

    void EnableBanMessage();
    /// Negative hours stand for a ban for good.
    void ShowBan(int hoursToGo, const std::string& banReason);
    void HideBan();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Ref<Label> playOnlineText;
    Ref<BoxCollider> playOnlineCollider;
    Ref<Graphic> spinnerSprite;
    Ref<PickableMainMenuButton> bannedMessage;
    Ref<Label> banTipText;
    Ref<Label> banTipPermanentText;
    Ref<Label> banReasonText;
    Ref<Object> banTipTextContainer;
    Ref<Object> banTipSpinnerContainer;
};

}  // namespace brambleton
