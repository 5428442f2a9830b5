/*
 * Drives the buttons, labels and fields of the network menu, each given its role by `job`. Every
 * refresh sets the alpha and then runs `ApplyJob`, which works out visibility and text anew from
 * the settings, the matchmaker and the session. `Show` narrows that result to the menu state the
 * button belongs to. While a connection is being made, buttons marked for it stop following
 * cursors, and the lock on picking is lifted once no join is under way. Rows of the lobby browser
 * get their contents through `SetSearchResultInfo`.
 */
#include "game/menus/buttons/pickable_network_button.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/net/net_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/buttons/pickable_network_button_session.h"
#include "game/menus/lobby_browser/lobby_texts.h"
#include "game/menus/lobby_browser/steam_lobby_search_list.h"
#include "game/net/lobby_manager.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/twitch/twitch_chat_controller.h"

namespace brambleton {
namespace {

using lobby_texts::GameModeText;
using lobby_texts::HealthMarks;
using lobby_texts::MatchProgressText;

using namespace network_button;

constexpr int PointsPerShownPoint = 50;  ///< The rules keep points in fiftieths.
constexpr int SecondsPerMinute = 60;

void SetLabel(const Ref<Label>& label, const std::string& text) {
    // Content may leave out any label, and such a label is skipped.
    if (label) label->SetText(text);
}

/// Letters, not bytes.
int CharacterCount(std::string_view text) {
    // In UTF-8 every byte after a character's first has the top bits 10, so these are left out.
    // The two bytes of "é" count as 1.
    return int(std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool HostOrOffline() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Without a lobby manager the player counts as being in charge.
    return !session || session->IsHost();
}

bool UsesRelay() {
    return GameSettings::GetInstance().UseRelay;
}

std::optional<std::string> PrivacyTerm(LobbyVisibility privacy) {
    switch (privacy) {
        case LobbyVisibility::PUBLIC: return "Network/Public";
        case LobbyVisibility::FRIENDS: return "Network/FriendsOnly";
        case LobbyVisibility::PRIVATE: return "Network/InviteOnly";
        // A caller that gets no term leaves its label as it was.
        default: return std::nullopt;
    }
}

std::string TwitchCheckMark(const TwitchChatController& twitch) {
    // The mark is blank only while no channel is named and none was flagged invalid. A flagged
    // channel goes on to the checks below and ends at the cross unless connected or still trying.
    if (GameSettings::GetInstance().twitchChannelName.empty() && !twitch.invalidChannelFlag) return "";
    if (twitch.currentChannelConnected) return "<color=#ccff99> ✓</color>";
    if (twitch.tryingToConnect) return "<color=#eeee00>...</color>";
    return "<color=#ffaaaa>✗</color>";
}

}  // namespace

REGISTER_COMPONENT(PickableNetworkButton);

void PickableNetworkButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("job", job);
    fields.Optional("networkPage", networkPage);
    fields.Optional("inputField", inputField);
    fields.Optional("needsnetworkIdentity", needsnetworkIdentity);
    fields.Optional("LockWhileConnecting", LockWhileConnecting);
    fields.Optional("animator", animator);
    fields.Optional("ResultNumber", ResultNumber);
    fields.Optional("NumPlayersText", NumPlayersText);
    fields.Optional("RegionText", RegionText);
    fields.Optional("MatchProgressText", MatchProgressText);
    fields.Optional("GameModeText", GameModeText);
    fields.Optional("PointLimitText", PointLimitText);
    fields.Optional("LengthLimitText", LengthLimitText);
    fields.Optional("LengthTypeText", LengthTypeText);
    fields.Optional("LobbyHealth", LobbyHealth);
    fields.Optional("DebugText", DebugText);
    fields.Optional("LobbyTagText", LobbyTagText);
    fields.Optional("usingModsImage", usingModsImage);
    fields.Optional("hostNameTag", hostNameTag);
    fields.Operation<&PickableNetworkButton::JoinGameByCodeTrigger>("JoinGameByCodeTrigger");
}

// Life

void PickableNetworkButton::OnCreate() {
    PickableButton::OnCreate();
    if (job == Job::Back) backButton = this;
    if (needsnetworkIdentity) NetObject::Of(GetObject());
    if (!animator) animator = Find<Animator>();
}

void PickableNetworkButton::OnStart() {
    // For a visible button this already runs `Enable` and, through it, `ApplyJob`, before the
    // setup of the job below.
    PickableButton::OnStart();
    const GameSettings& settings = GameSettings::GetInstance();
    switch (job) {
        case Job::IpAddress:
            // Fills in a saved address, but not "localhost", which leaves the field as it is.
            if (inputField && !settings.NetworkAddress.empty() && settings.NetworkAddress != "localhost")
                inputField->SetText(settings.NetworkAddress);
            break;
        case Job::Port:
            if (inputField && inputField->Placeholder()) {
                // The saved port goes into the placeholder, so the field's own text is not
                // touched.
                if (const Ref<Label> placeholder = inputField->Placeholder()->Find<Label>())
                    placeholder->SetText(std::to_string(settings.NetworkPort));
            }
            break;
        case Job::MyIP: SetText(Matchmaker::Instance().MyExternalIP()); break;
        case Job::HostingPort: SetText(std::to_string(settings.NetworkPort)); break;
        case Job::MyInternalIP: SetText(Matchmaker::Instance().MyInternalIP()); break;
        // Merely notes the wish. `Refresh` starts the search once the button's page is open on a
        // book in screen mode.
        case Job::RegionCycle: findRegionWhenShown = true; break;
        case Job::TwitchChannelName:
            if (inputField) inputField->SetText(settings.twitchChannelName);
            break;
        case Job::RefreshSearch: GameEventManager::ChangeListener<SpecialUIEvent>(this, true); break;
        default: break;
    }
}

void PickableNetworkButton::OnDestroy() {
    // Undoes the registration made in `OnStart` for the refresh job, so that no event reaches a
    // destroyed button.
    GameEventManager::RemoveListenerFromAll(this);
    // The lock belongs to the menu that set it: once the menu is gone, as when a join has taken the game into the
    // treehouse, nothing is left to lift it.
    if (job != Job::SearchResult && uiLockedForJoin) {
        // A search row that is destroyed leaves the lock alone, while a button with any other job
        // lifts it.
        uiLockedForJoin = false;
        ResetMasks();
    }
}

// Does not rest when hidden, unlike the base update, so a hidden button can still lift the join
// lock.
void PickableNetworkButton::OnUpdate() {
    const bool locked = LockWhileConnecting && TryingToConnect();
    if (!locked) {
        UpdateShown();
    } else if (Visible && initialized) {
        // While locked, the button skips the hover effects but still refreshes, so its text, alpha
        // and visibility stay current.
        Refresh();
    }
    // The lock outlasts the whole attempt: it goes only when the matchmaker exists and neither a
    // join nor a connection is in progress.
    if (uiLockedForJoin && Matchmaker::IsInstantiated() && !JoiningLobby() && !TryingToConnect()) {
        uiLockedForJoin = false;
        ResetMasks();
    }
}

void PickableNetworkButton::Refresh() {
    // The screen is in the main menu from its start, but asks the service only once someone looks at it.
    if (findRegionWhenShown && inventoryBook && inventoryBook->ScreenMode && inventoryBook->currentPage == pageNumber) {
        // Cleared before the routine starts, so later refreshes do not start a second one.
        findRegionWhenShown = false;
        StartRoutine(FindDefaultRegion());
    }
    // `ApplyJob` runs after this, so a search row that it newly deactivates turns pale at the next
    // refresh.
    const bool halfAlpha = deactivatedInBook || (LockWhileConnecting && TryingToConnect()) || isAFK;
    SetAlpha(halfAlpha ? 0.5f : 1);
    ApplyJob();
}

// The relay lookup is tested first because it counts even before there is a matchmaker. Being in a
// lobby counts too, so buttons that lock while connecting stay locked there.
bool PickableNetworkButton::TryingToConnect() const {
    if (isGettingRelayServerInfo) return true;
    if (!Matchmaker::IsInstantiated()) return false;
    const Matchmaker& matchmaker = Matchmaker::Instance();
    return matchmaker.WaitingForLobby() || matchmaker.IsInLobby() || matchmaker.StartingLobby();
}

void PickableNetworkButton::handleEvent(const GameEvent& e) {
    const auto* special = e.As<SpecialUIEvent>();
    // Other jobs ignore the event, and outside the FindMatch state so does the refresh button, as
    // no results are on view.
    if (job == Job::RefreshSearch && special && special->SpecialUIType == SpecialUIEvent::SpecialUI::REFRESHSEARCH &&
        networkMenuCurrentState == State::FindMatch) {
        RefreshSearch();
    }
}

// Showing

void PickableNetworkButton::Show(bool show) {
    // The request and the menu state must both agree. The result is kept because `ApplyJob`
    // compares against it to notice when the spinner appears.
    currentlyShowing = show && (networkPage == State::AlwaysOn || networkPage == networkMenuCurrentState);
    PickableButton::Show(currentlyShowing);
    // The join button is hidden until its field holds a full code. Hiding the field along with it
    // would leave nowhere to type that code.
    if (inputField && job != Job::JoinLobbyByCode) {
        inputField->GetObject().SetActive(currentlyShowing);
        // The placeholder would otherwise lie over the text already typed.
        if (currentlyShowing && inputField->Placeholder())
            inputField->Placeholder()->SetEnabled(inputField->Text().empty());
    }
    for (const Ref<Label>& text : {ResultNumber, NumPlayersText, RegionText, MatchProgressText, GameModeText,
                                   PointLimitText, LengthLimitText, LengthTypeText, LobbyHealth, LobbyTagText}) {
        if (text) text->SetEnabled(currentlyShowing);
    }
    if (usingModsImage) usingModsImage->GetObject().SetActive(currentlyShowing);
    if (hostNameTag) hostNameTag->GetObject().SetActive(currentlyShowing);
}

void PickableNetworkButton::Enable(bool onOff) {
    PickableButton::Enable(onOff);
    // Enabling the refresh button while its page is open in the FindMatch state starts a search
    // without a press.
    if (onOff && job == Job::RefreshSearch && networkMenuCurrentState == State::FindMatch && inventoryBook &&
        inventoryBook->currentPage == pageNumber) {
        RefreshSearch();
    }
    if (inputField) inputField->SetEnabled(onOff);
    if (job == Job::TwitchChannelName && inputField) {
        // Disconnecting first keeps a single connection however often the button is enabled, so
        // one edit is handled once.
        inputField->Changed.Disconnect(*this);
        inputField->Changed.Connect(*this, [this](const std::string& text) { OnTwitchChannelNameChange(text); });
    }
}

void PickableNetworkButton::SetAlpha(float newAlpha) {
    PickableButton::SetAlpha(newAlpha);
    for (const Ref<Label>& text : {ResultNumber, NumPlayersText, RegionText, MatchProgressText, GameModeText,
                                   PointLimitText, LengthLimitText, LengthTypeText, LobbyHealth, LobbyTagText}) {
        SetTextAlpha(text, newAlpha);
    }
    if (usingModsImage) usingModsImage->SetAlpha(newAlpha);
    if (hostNameTag) {
        // The name tag is faded as a whole through its group, if it has one.
        if (const Ref<CanvasGroup> group = hostNameTag->Find<CanvasGroup>()) group->alpha = newAlpha;
    }
}

void PickableNetworkButton::SetTextAlpha(const Ref<Label>& textItem, float newAlpha) {
    if (textItem) textItem->SetAlpha(newAlpha);
}

void PickableNetworkButton::SetText(const std::string& text) {
    if (buttonText) buttonText->SetText(text);
}

void PickableNetworkButton::ShowIfHostOrOffline() {
    Show(HostOrOffline());
}

// Runs in every refresh, so what it shows must follow from the current state alone. A job without
// a case of its own is simply shown, within the limits set by `Show`.
void PickableNetworkButton::ApplyJob() {
    const GameSettings& settings = GameSettings::GetInstance();
    switch (job) {
        case Job::PublicToggle:
            ShowIfHostOrOffline();
            if (const std::optional<std::string> term = PrivacyTerm(settings.lobbyPrivacy))
                SetText(Localization::Translate(*term));
            return;
        case Job::SearchResult:
            // Outside the FindMatch state the row is hidden. Within it, this case leaves
            // visibility as it stands and decides only whether the row is deactivated.
            if (networkMenuCurrentState != State::FindMatch) return Show(false);
            // A row is open only before the match has begun and with a place left: if `MaxPlayers`
            // is 4, that means 1 to 3 players.
            deactivatedInBook =
                MatchProgress != 0 || NumberOfPlayersInSocialLobby < 1 || NumberOfPlayersInSocialLobby > MaxPlayers - 1;
            return;
        case Job::Next: {
            SteamLobbySearchList* list = LobbyList();
            // With 10 rows to a page, the first page (0) offers Next for 11 lobbies, since 11 >
            // 10, but not for exactly 10.
            return Show(list && list->SortedLobbiesCount() > list->RowsPerPage() * (currentResultPage + 1));
        }
        case Job::Prev: return Show(currentResultPage >= 1);
        case Job::Help:
        case Job::MyIP:
        case Job::ShowIP:
            // Addresses matter only for direct connections, so these are hidden when a relay is
            // used.
            Show(!UsesRelay());
            if (job == Job::MyIP)
                SetText(showIp ? Matchmaker::Instance().MyExternalIP() : Localization::Translate("Network/ipHidden"));
            return;
        case Job::ToggleHosting:
            Show(HostsASession());
            // A listening port of 0 means that nothing is being hosted, so the label offers to
            // start.
            if (HostsASession())
                SetText(Localization::Translate(Net::ListeningPort() == 0 ? "Network/Start Hosting"
                                                                          : "Network/Stop Hosting"));
            return;
        case Job::InviteFriends: {
            const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
            return Show(lobby && lobby->IsValid());
        }
        case Job::HostingPort:
        case Job::IpFriendMessage:
        case Job::MyInternalIP: return Show(HostsASession() && !UsesRelay());
        case Job::RegionCycle:
            Show(true);
            SetText(settings.SelectedRegion ? settings.SelectedRegion->LocalizedName() : "");
            return;
        case Job::RegionText:
        case Job::LobbyTagCycle:
            ShowIfHostOrOffline();
            if (job == Job::LobbyTagCycle) SetText(OnlineOptions::ConvertLobbyTag(settings.lobbyTag));
            return;
        // Returns without touching visibility or text, unlike the default.
        case Job::FunReport: return;
        case Job::TwitchChannelConnectedMessage:
        case Job::TwitchChannelConnectedCheckMark:
        case Job::TwitchMustBePartyModeMessage: return ShowTwitchState();
        case Job::RegionFilterButton: {
            Show(true);
            const auto& regions = RelayConstants::AVAILABLE_REGIONS();
            // Any index outside the list, such as -1, stands for all regions, so it must be
            // checked before it is used.
            const int filter = settings.RegionFilterIndex;
            SetText(filter >= 0 && filter < Count(regions) ? regions[filter]->LocalizedName()
                                                           : Localization::Translate("Network/All"));
            return;
        }
        case Job::RegionDetect:
            Show(true);
            SetText(waitingForPings ? "..." : Localization::Translate("Network/AutoDetect"));
            return;
        case Job::DebugBackground: return Show(GameState::DebugMode);
        case Job::LoadingSpinner: {
            const bool spinning = Matchmaker::Instance().LoadingSearchIndicator;
            // Must come before `Show`, which updates `currentlyShowing`. This way the animation is
            // reset once per appearance and not in every frame.
            if (spinning && !currentlyShowing && animator) animator->SetTrigger("Reset");
            return Show(spinning);
        }
        // Counts characters, so a letter of several bytes cannot make a short code look complete.
        case Job::JoinLobbyByCode: return Show(inputField && CharacterCount(inputField->Text()) == LobbyCodeLength);
        case Job::ShowLobbyCode:
        case Job::MyLobbyCode:
        case Job::LobbyCodeHelpMessage: {
            Show(UsesRelay());
            const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
            // Stars stand in both when the code is to stay hidden and when there is no lobby to
            // take one from.
            if (job == Job::MyLobbyCode) SetText(showCode && lobby ? lobby->GetLobbyCode() : "****");
            return;
        }
        default: return Show(true);
    }
}

// The connection message and the check mark change only their text here. The party mode message
// changes only its visibility.
void PickableNetworkButton::ShowTwitchState() {
    const TwitchChatController* twitch = TwitchChatController::Instance();
    // Without a client there is no vote to explain.
    if (!twitch) {
        if (job == Job::TwitchMustBePartyModeMessage) Show(false);
        return;
    }
    switch (job) {
        case Job::TwitchChannelConnectedMessage:
            return SetText(Localization::Translate(twitch->currentChannelConnected
                                                       ? "Options/Twitch/Joined Successfully"
                                                       : "Options/Twitch/Awaiting Valid Channel"));
        case Job::TwitchChannelConnectedCheckMark: return SetText(TwitchCheckMark(*twitch));
        // The hint shows during a session whose mode is not PARTY.
        default: return Show(LobbyManager::instance() && GameSettings::GetInstance().GameMode() != GameMode::PARTY);
    }
}

// The rows of the lobby browser

void PickableNetworkButton::SetSearchResultInfo(const Matchmaker::LobbyListInfo& lobbyInfo, int number) {
    lobbyID = lobbyInfo.sLobbyID;
    resultNumber = number;
    SetLabel(ResultNumber, std::to_string(number) + ".");
    NumberOfPlayersInSocialLobby = lobbyInfo.Players;
    SetLabel(NumPlayersText, std::to_string(lobbyInfo.Players) + "/" + std::to_string(MaxPlayers));
    SetLabel(RegionText, lobbyInfo.RelayServerRegion ? lobbyInfo.RelayServerRegion->LocalizedShortName() : "");
    MatchProgress = lobbyInfo.matchProgress;
    isAFK = lobbyInfo.isAFK;
    // The label members have the same names as the text functions and hide them here, so the
    // functions need the namespace in front.
    SetLabel(MatchProgressText, brambleton::MatchProgressText(lobbyInfo));
    SetLabel(GameModeText, brambleton::GameModeText(lobbyInfo));

    // Free play and challenge have no points to win, so any limits the lobby reports are passed
    // over: the row shows "--" and no limit.
    const bool scored = lobbyInfo.gameMode != GameMode::FREEPLAY && lobbyInfo.gameMode != GameMode::CHALLENGE;
    const GameLimitType limit = scored ? lobbyInfo.limitType : GameLimitType::NONE;
    // A stored limit of 250 is shown as 5, and the whole-number division drops any remainder.
    SetLabel(PointLimitText, scored ? std::to_string(lobbyInfo.pointLimit / PointsPerShownPoint) : "--");
    switch (limit) {
        case GameLimitType::ROUNDS:
            SetLabel(LengthTypeText, Localization::Translate("RuleBook/Rounds"));
            SetLabel(LengthLimitText, std::to_string(lobbyInfo.limitAmount));
            break;
        case GameLimitType::TIME:
            SetLabel(LengthTypeText, Localization::Translate("RuleBook/minutesAbbreviation"));
            // For this type the amount is in seconds: 300 is shown as 5 minutes, and so is 330.
            SetLabel(LengthLimitText, std::to_string(lobbyInfo.limitAmount / SecondsPerMinute));
            break;
        default:
            // Clears the unit as well, because a row is reused and may still hold the one from an
            // earlier lobby.
            SetLabel(LengthTypeText, "");
            SetLabel(LengthLimitText, Localization::Translate("RuleBook/NoLimit"));
            break;
    }

    SetLabel(LobbyTagText, OnlineOptions::ConvertLobbyTag(lobbyInfo.lobbyTag));
    // Switches the image itself, while `Show` switches its object. The two do not undo each other,
    // so showing the row does not bring back the mark for a lobby without mods.
    if (usingModsImage) usingModsImage->SetEnabled(lobbyInfo.usingMods);
    if (hostNameTag) {
        hostNameTag->Initialize(lobbyInfo.LobbyOwner, lobbyInfo.hostPlatformId, lobbyInfo.hostGSID,
                                lobbyInfo.hostPlatform, false);
    }
    SetLabel(DebugText, lobby_texts::DebugText(lobbyInfo));
    SetLabel(LobbyHealth, HealthMarks(lobbyInfo));
}

}  // namespace brambleton
