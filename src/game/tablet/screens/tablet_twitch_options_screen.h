/*
 * Declares a settings screen that keeps almost no state of its own: the switches and the channel
 * name live in GameSettings, and the connection is read from the chat controller. Describe binds
 * the widgets, and the update methods copy the outside state into them.
 */
#pragma once

#include "engine/system/math/color.h"
#include "game/tablet/screens/tablet_settings_screen.h"

namespace brambleton {

class TabletDisableGroup;
class TabletSimpleAnimator;
class TabletTextLabel;
class TextField;
class UiImage;

/// Where the host switches the viewers' vote and their chat on and off and names the stream's channel.
class TabletTwitchOptionsScreen : public TabletSettingsScreen {
public:
    // Hidden means that there is no channel to report on; Failure means that there is one, but it
    // is neither connected nor being tried.
    enum class CheckMarkState { Hidden, Success, Failure, Connecting };

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// Switching the vote off forgets the channel.
    void SetTwitchVotingEnabled(bool value);
    void SetTwitchChatDisplay(bool value);
    void UpdateButtonValue(TabletRule rule) override;
    void UpdateAllSettingsButtons() override;

    void OnClickPartyBoxURL(PickCursor* cursor);
    void OnClickChannelNameInput(PickCursor* cursor);

    void OnTransitionInBegin() override;

    CheckMarkState MarkState() const { return checkMarkState; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void UpdateCheckMark();
    void UpdateConnectedText();
    // Takes the colour from before the highlight, which can no longer be read from the background
    // by then.
    void EndChannelNameEdit(const std::string& text, Color restColour);

    Ref<Object> successMark;
    Ref<Object> crossMark;
    Ref<Object> ellipsisMark;
    Ref<TextField> channelNameField;
    Ref<UiImage> channelNameBackground;
    Ref<TabletSimpleAnimator> channelNameInputAnimator;
    Ref<TabletTextLabel> votingEnabledValue;
    Ref<TabletTextLabel> chatDisplayValue;
    Ref<TabletTextLabel> successText;
    Ref<TabletDisableGroup> channelNameDisableGroup;

    bool currentChannelConnected = false;
    // The last state worked out, kept so that UpdateCheckMark can tell a change from a repeat.
    CheckMarkState checkMarkState = CheckMarkState::Hidden;
};

}  // namespace brambleton
