/*
 * Lets the host switch viewer voting and chat display and enter a channel name, with GameSettings
 * as the single store that the labels are read back from. The controls are filled when the
 * transition in begins, and from then on OnUpdate polls TwitchChatController for the state of the
 * connection. Editing the name starts with a click and ends in a callback to EndChannelNameEdit,
 * which stores the text. While there is no TwitchChatController, both the filling and the polling
 * are skipped.
 */
#include "game/tablet/screens/tablet_twitch_options_screen.h"

#include "engine/assets/localization.h"
#include "engine/scene/objects/object.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/platform/platform_services.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/tween/easings.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/menus/outside_links.h"
#include "game/tablet/screens/tablet_sidebar.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/twitch/twitch_chat_controller.h"

namespace brambleton {
namespace {

constexpr float FieldFadeSeconds = 0.25f;

// These are localisation terms for SetTerm, not text to show directly.
const char* OnOffTerm(bool on) {
    return on ? "RuleBook/On" : "RuleBook/Off";
}

}  // namespace

REGISTER_COMPONENT(TabletTwitchOptionsScreen);

void TabletTwitchOptionsScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("successMark", successMark);
    fields.Required("crossMark", crossMark);
    fields.Required("ellipsisMark", ellipsisMark);
    fields.Required("channelNameField", channelNameField);
    fields.Required("channelNameBackground", channelNameBackground);
    fields.Required("channelNameInputAnimator", channelNameInputAnimator);
    fields.Required("votingEnabledValue", votingEnabledValue);
    fields.Required("chatDisplayValue", chatDisplayValue);
    fields.Required("successText", successText);
    fields.Required("channelNameDisableGroup", channelNameDisableGroup);
    fields.Operation<&TabletTwitchOptionsScreen::OnClickPartyBoxURL>("OnClickPartyBoxURL");
    fields.Operation<&TabletTwitchOptionsScreen::OnClickChannelNameInput>("OnClickChannelNameInput");
}

void TabletTwitchOptionsScreen::OnCreate() {
    TabletScreen::OnCreate();
    // OnDestroy takes this listener off again, before the base class is torn down, so that no
    // event is sent to a destroyed screen.
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, true);
}

void TabletTwitchOptionsScreen::OnDestroy() {
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, false);
    TabletScreen::OnDestroy();
}

void TabletTwitchOptionsScreen::handleEvent(const GameEvent& event) {
    // Both value labels are given their terms again, so that the words follow the new language.
    if (event.Is<LanguageChangeEvent>()) UpdateAllSettingsButtons();
}

void TabletTwitchOptionsScreen::OnTransitionInBegin() {
    TabletScreen::OnTransitionInBegin();
    // The marks are hidden before the early return, so none is left showing when there is no chat
    // controller.
    for (Object* mark : {successMark.Get(), crossMark.Get(), ellipsisMark.Get()}) mark->SetActive(false);
    const TwitchChatController* twitch = TwitchChatController::Instance();
    if (!twitch) return;
    const GameSettings& settings = GameSettings::GetInstance();
    currentChannelConnected = twitch->currentChannelConnected;
    channelNameField->SetText(settings.twitchChannelName);
    UpdateAllSettingsButtons();
    // The channel name can only be edited while voting is on; SetTwitchVotingEnabled keeps the
    // same rule when the switch changes.
    channelNameDisableGroup->SetDisabled(!settings.enableTwitchVoting);
    UpdateCheckMark();
    UpdateConnectedText();
}

void TabletTwitchOptionsScreen::OnUpdate() {
    TabletScreen::OnUpdate();
    if (!TwitchChatController::Instance()) return;
    UpdateCheckMark();
    UpdateConnectedText();
}

void TabletTwitchOptionsScreen::UpdateButtonValue(TabletRule rule) {
    const GameSettings& settings = GameSettings::GetInstance();
    // The label is read from the settings, so a caller must store the new value before calling
    // this. Rules other than the two handled here are ignored.
    if (rule == TabletRule::TwitchVotingEnabled) votingEnabledValue->SetTerm(OnOffTerm(settings.enableTwitchVoting));
    if (rule == TabletRule::TwitchChatDisplay) chatDisplayValue->SetTerm(OnOffTerm(settings.showTwitchChat));
}

void TabletTwitchOptionsScreen::UpdateAllSettingsButtons() {
    UpdateButtonValue(TabletRule::TwitchVotingEnabled);
    UpdateButtonValue(TabletRule::TwitchChatDisplay);
}

void TabletTwitchOptionsScreen::UpdateCheckMark() {
    const TwitchChatController* twitch = TwitchChatController::Instance();
    CheckMarkState state = CheckMarkState::Hidden;
    // The state leaves Hidden only for a stored channel name or a channel flagged invalid. A live
    // connection then outranks an attempt: with a name stored, not connected but trying gives
    // Connecting, and neither of the two gives Failure. The flag lets an invalid channel count
    // even when the stored name is empty.
    if (twitch && (!GameSettings::GetInstance().twitchChannelName.empty() || twitch->invalidChannelFlag)) {
        state = twitch->currentChannelConnected ? CheckMarkState::Success
                : twitch->tryingToConnect       ? CheckMarkState::Connecting
                                                : CheckMarkState::Failure;
    }
    // This runs every frame, so the mark objects are touched only when the state has changed.
    if (state == checkMarkState) return;
    checkMarkState = state;
    // Which mark goes with which state is still open: none is shown yet.
    for (Object* mark : {successMark.Get(), crossMark.Get(), ellipsisMark.Get()}) mark->SetActive(false);
}

void TabletTwitchOptionsScreen::UpdateConnectedText() {
    if (TwitchChatController::Instance() && !GameSettings::GetInstance().enableTwitchVoting) {
        successText->GetObject().SetActive(false);
    }
}

void TabletTwitchOptionsScreen::SetTwitchVotingEnabled(bool value) {
    GameSettings& settings = GameSettings::GetInstance();
    // Stored first, because the update calls at the end of this method read the setting back.
    settings.enableTwitchVoting = value;
    // Both copies of the name go, the visible text and the stored one. With the stored name empty,
    // UpdateCheckMark falls back to Hidden unless the invalid flag is set.
    if (!value) {
        channelNameField->SetText("");
        settings.twitchChannelName.clear();
    }
    channelNameDisableGroup->SetDisabled(!value);
    UpdateButtonValue(TabletRule::TwitchVotingEnabled);
    UpdateCheckMark();
    UpdateConnectedText();
}

void TabletTwitchOptionsScreen::SetTwitchChatDisplay(bool value) {
    GameSettings::GetInstance().showTwitchChat = value;
    UpdateButtonValue(TabletRule::TwitchChatDisplay);
}

void TabletTwitchOptionsScreen::OnClickPartyBoxURL(PickCursor*) {
    OutsideLinks::Open(SocialLink::Twitch);
}

void TabletTwitchOptionsScreen::OnClickChannelNameInput(PickCursor* cursor) {
    const std::string prompt = Localization::Translate("Network/Twitch Channel Name");
    // Removing the earlier connection first keeps a single handler, however often the field is
    // clicked.
    channelNameField->Changed.Disconnect(*this);
    // The invalid flag belongs to the name tried before, so the first change to the text withdraws
    // it.
    channelNameField->Changed.Connect(*this, [](const std::string&) {
        if (TwitchChatController* twitch = TwitchChatController::Instance()) twitch->invalidChannelFlag = false;
    });
    // The colour at the time of the click travels with the end callback, since the background will
    // be highlighted by the time editing ends.
    const Color restColour = channelNameBackground->color;
    const TabletColorScheme* scheme = Scheme();
    // Without a scheme the highlight equals the resting colour, and the fade has no visible
    // effect.
    const Color highlight = scheme ? scheme->buttonBgColor_TransparentHighlight : restColour;
    channelNameInputAnimator->FadeColor(restColour, highlight, FieldFadeSeconds, Easings::Functions::CubicEaseOut);
    // Editing can outlast the screen, so the callback holds a Ref and tests it before use. Only
    // one of the two branches below runs, which is why each may move the callback away.
    auto onEnd = [self = Ref<TabletTwitchOptionsScreen>(this), restColour](const std::string& text) {
        if (self) self->EndChannelNameEdit(text, restColour);
    };
    if (cursor) {
        Tablet::ActivateInputField(*cursor, *channelNameField, prompt, std::move(onEnd));
    } else {
        // Pressed without a cursor: the keyboard is still wanted on a machine that has only a screen.
        Controller::LockInputField(*channelNameField, std::move(onEnd), true);
        IPlatformServices::Get().OpenVirtualKeyboard(nullptr, 0, 0, 10, 10);
    }
}

void TabletTwitchOptionsScreen::EndChannelNameEdit(const std::string& text, Color restColour) {
    // The text is stored as entered, and an empty entry is accepted; it counts as no channel in
    // UpdateCheckMark.
    GameSettings::GetInstance().twitchChannelName = text;
    channelNameField->SetText(text);
    // Starting from the present colour avoids a jump when editing ends before the highlight fade
    // has finished.
    channelNameInputAnimator->FadeColor(channelNameBackground->color, restColour, FieldFadeSeconds,
                                        Easings::Functions::CubicEaseOut);
}

}  // namespace brambleton
