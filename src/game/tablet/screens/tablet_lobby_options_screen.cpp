/*
 * Shows the lobby's privacy, tag and code, and carries changes from the host to the other peers.
 * The host's labels read GameSettings; a client's labels read shownVisibility and shownTag, which
 * handleEvent fills from rule messages. Both setters store the value, write it to the lobby record
 * if this peer owns it, broadcast it and then refresh the label. The code is read from the lobby
 * record only when it is revealed or copied.
 */
#include "game/tablet/screens/tablet_lobby_options_screen.h"

#include <array>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/os/clipboard.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/matchmaking_lobby.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_freeze_lobby_group.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletLobbyOptionsScreen);

namespace {

// Indexed by the numeric value of LobbyVisibility, so the order here must follow the enum. The
// same holds for tagTerms and LobbyTags.
constexpr std::array privacyTerms = {"Network/Public", "Network/FriendsOnly", "Network/InviteOnly", "RuleBook/Off"};
constexpr std::array tagTerms = {"Network/Tag/Fun", "Network/Tag/Competitive", "Network/Tag/Beginner",
                                 "Network/Tag/CustomLevels"};
constexpr const char* hiddenCode = "****";

bool HasSession() {
    return static_cast<bool>(LobbyManager::instance());
}

bool IsClient() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session && !session->IsHost();
}

/// The lobby record, when this peer is in one.
MatchmakingLobby* CurrentLobby() {
    // The current lobby is asked for only once a Matchmaker exists. Callers must expect null.
    return Matchmaker::IsInstantiated() ? Matchmaker::CurrentMatchmakingLobby() : nullptr;
}

/// The record whose code can be read: a couch game or a join by address has none.
const MatchmakingLobby* CodedLobby() {
    // A record can exist and still not be valid, so callers get null in both cases and need a
    // single test.
    const MatchmakingLobby* lobby = CurrentLobby();
    return lobby && lobby->IsValid() ? lobby : nullptr;
}

bool OwnsCurrentLobby() {
    // Owning the lobby record is a separate question from hosting the session, which IsClient asks
    // of LobbyManager.
    return CurrentLobby() && Matchmaker::Instance().IsLobbyOwner();
}

}  // namespace

void TabletLobbyOptionsScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("lobbyTagValueText", lobbyTagValueText);
    fields.Required("lobbyPrivacyValueText", lobbyPrivacyValueText);
    fields.Required("lobbyCodeText", lobbyCodeText);
    fields.Required("hostDisabledCrossplayText", hostDisabledCrossplayText);
    fields.Optional("inviteFriendsButton", inviteFriendsButton);
    fields.Required("lobbyOptionsGroup", lobbyOptionsGroup);
    fields.Optional("freezeLobbyGroup", freezeLobbyGroup);
    fields.Operation<&TabletLobbyOptionsScreen::OnClickShowToggle>("OnClickShowToggle");
    fields.Operation<&TabletLobbyOptionsScreen::OnClickCopyLobbyCode>("OnClickCopyLobbyCode");
    fields.Operation<&TabletLobbyOptionsScreen::OnClickInviteFriends>("OnClickInviteFriends");
}

void TabletLobbyOptionsScreen::OnCreate() {
    TabletScreen::OnCreate();
    // OnDestroy must name the same events as this call, or a listener would stay registered for a
    // destroyed screen.
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, LanguageChangeEvent>(this, true);
}

void TabletLobbyOptionsScreen::OnDestroy() {
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, LanguageChangeEvent>(this, false);
    TabletScreen::OnDestroy();
}

void TabletLobbyOptionsScreen::OnStart() {
    TabletScreen::OnStart();
    // Clients can read the options but not operate them. The labels are still filled in on the
    // next line.
    if (IsClient()) lobbyOptionsGroup->SetDisabled(true);
    UpdateAllSettingsButtons();
}

void TabletLobbyOptionsScreen::OnTransitionInBegin() {
    TabletScreen::OnTransitionInBegin();
    if (freezeLobbyGroup) freezeLobbyGroup->UpdateCheckboxState();
}

void TabletLobbyOptionsScreen::OnUpdate() {
    TabletScreen::OnUpdate();
    // Without a record the notice stays as it was.
    if (const MatchmakingLobby* lobby = CurrentLobby())
        hostDisabledCrossplayText->GetObject().SetActive(lobby->GetLobbyDisallowCrossplay());
}

// The values

void TabletLobbyOptionsScreen::UpdateButtonValue(TabletRule rule) {
    if (!HasSession()) return;
    const GameSettings& settings = GameSettings::GetInstance();
    if (rule == TabletRule::LobbyOptionsPrivacy) {
        // The cast to size_t turns a negative value into a huge one, so the single bound check
        // below rejects values on both sides of the table and leaves the label as it was. On a
        // client, value 2 gives "Network/InviteOnly".
        const auto index = static_cast<size_t>(IsClient() ? shownVisibility : settings.lobbyPrivacy);
        if (index < privacyTerms.size()) lobbyPrivacyValueText->SetTerm(privacyTerms[index]);
    } else if (rule == TabletRule::LobbyOptionsTag) {
        const auto index = static_cast<size_t>(IsClient() ? shownTag : settings.lobbyTag);
        if (index < tagTerms.size()) lobbyTagValueText->SetTerm(tagTerms[index]);
    }
}

void TabletLobbyOptionsScreen::UpdateAllSettingsButtons() {
    UpdateButtonValue(TabletRule::LobbyOptionsPrivacy);
    UpdateButtonValue(TabletRule::LobbyOptionsTag);
}

// The setting has to be stored before UpdateButtonValue runs, because the host's label is read
// back from GameSettings. The lobby record is written only by its owner, so a session without a
// record still keeps and broadcasts the value.
void TabletLobbyOptionsScreen::SetLobbyPrivacy(LobbyVisibility visibility) {
    GameSettings::GetInstance().lobbyPrivacy = visibility;
    if (OwnsCurrentLobby()) CurrentLobby()->SetLobbyVisibility(visibility);
    TabletModalOverlay::BroadcastRuleChange(TabletRule::LobbyOptionsPrivacy, static_cast<int>(visibility), 0, false);
    UpdateButtonValue(TabletRule::LobbyOptionsPrivacy);
    shownVisibility = visibility;
}

// Follows the same order as SetLobbyPrivacy, for the same reason.
void TabletLobbyOptionsScreen::SetLobbyTag(LobbyTags tag) {
    GameSettings::GetInstance().lobbyTag = tag;
    if (OwnsCurrentLobby()) CurrentLobby()->SetLobbyTag(tag);
    TabletModalOverlay::BroadcastRuleChange(TabletRule::LobbyOptionsTag, static_cast<int>(tag), 0, false);
    UpdateButtonValue(TabletRule::LobbyOptionsTag);
    shownTag = tag;
}

void TabletLobbyOptionsScreen::handleEvent(const GameEvent& event) {
    // The labels are given their terms again so that they appear in the new language.
    if (event.Is<LanguageChangeEvent>()) return UpdateAllSettingsButtons();
    const auto* rule = MessageIn<MsgGameRuleSet>(event);
    // The host ignores rule messages here, since its own values come from GameSettings.
    if (!rule || !IsClient()) return;
    if (rule->NewRule == TabletRule::LobbyOptionsPrivacy) {
        // Value carries the enum as the integer that SetLobbyPrivacy sent. It is stored before the
        // refresh because a client's label reads shownVisibility.
        shownVisibility = static_cast<LobbyVisibility>(rule->Value);
        UpdateButtonValue(TabletRule::LobbyOptionsPrivacy);
    } else if (rule->NewRule == TabletRule::LobbyOptionsTag) {
        shownTag = static_cast<LobbyTags>(rule->Value);
        UpdateButtonValue(TabletRule::LobbyOptionsTag);
    }
}

// The code

void TabletLobbyOptionsScreen::OnClickShowToggle(PickCursor*) {
    // The flag is flipped first, so the rest of the method handles the new state: false masks the
    // text, true reads the code.
    lobbyCodeShown = !lobbyCodeShown;
    if (!lobbyCodeShown) {
        Audio::Post("UI_UPad_Online_Lobby_Code_Hide", GetObject());
        lobbyCodeText->SetText(hiddenCode);
        return;
    }
    Audio::Post("UI_UPad_Online_Lobby_Code_Show", GetObject());
    const MatchmakingLobby* lobby = CodedLobby();
    // Without a valid record the mask stays on the label even though the toggle is on.
    lobbyCodeText->SetText(lobby ? lobby->GetLobbyCode() : hiddenCode);
}

void TabletLobbyOptionsScreen::OnClickCopyLobbyCode(PickCursor*) {
    // Copying does not depend on lobbyCodeShown, so a code can be shared while it stays masked on
    // screen. Without a valid record neither the clipboard nor the message is touched.
    const MatchmakingLobby* lobby = CodedLobby();
    if (!lobby) return;
    Clipboard::SetText(lobby->GetLobbyCode());
    ShowUserMessage({.Text = Localization::Translate("Snapshot/ShareableCodeClipboard"),
                     .Duration = 2,
                     .Priority = UserMsgPriority::lo,
                     .TiedToCurrentScene = true});
}

}  // namespace brambleton
