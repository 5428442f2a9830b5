#include "game/menus/buttons/pickable_network_button.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_object.h"
#include "engine/scene/scene.h"
#include "engine/system/clipboard.h"
#include "engine/system/log.h"
#include "engine/system/strings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/game_state.h"
#include "game/core/platform_services.h"
#include "game/core/rules/game_rule_preset.h"
#include "game/core/rules/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/levelshare/ugc_name_tag.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/lobby_browser/lobby_texts.h"
#include "game/menus/lobby_browser/steam_lobby_search_list.h"
#include "game/menus/outside_links.h"
#include "game/net/lobby_manager.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/main_user_record.h"
#include "game/online/matchmaking/region_pinger.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/matchmaking/relay_matchmaker.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/matchmaking/skill/player_skills.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"
#include "game/twitch/twitch_chat_controller.h"

namespace brambleton {
namespace {

using lobby_texts::GameModeText;
using lobby_texts::HealthMarks;
using lobby_texts::MatchProgressText;

using Job = PickableNetworkButton::NetworkButtonJobs;
using State = PickableNetworkButton::NetworkPageStates;

constexpr int LobbyCodeLength = 4;
constexpr float JoinRefusedSeconds = 3;
constexpr float CodeMessageSeconds = 2;

constexpr int MaxPlayers = 4;
constexpr int PointsPerShownPoint = 50;  ///< The rules keep points in fiftieths.
constexpr int SecondsPerMinute = 60;

void SetLabel(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

/// Letters, not bytes.
int CharacterCount(std::string_view text) {
    return int(std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool HostOrOffline() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return !session || session->IsHost();
}

bool HostsASession() {
    return Net::IsRunning() && Net::IsHost();
}

bool UsesRelay() {
    return GameSettings::GetInstance().UseRelay;
}

bool JoiningLobby() {
    const auto* relay = dynamic_cast<const RelayMatchmaker*>(&Matchmaker::Instance());
    return relay && relay->JoiningLobby();
}

LobbyVisibility NextPrivacy(LobbyVisibility privacy) {
    switch (privacy) {
        case LobbyVisibility::PUBLIC: return LobbyVisibility::FRIENDS;
        case LobbyVisibility::FRIENDS: return LobbyVisibility::PRIVATE;
        default: return LobbyVisibility::PUBLIC;
    }
}

std::optional<std::string> PrivacyTerm(LobbyVisibility privacy) {
    switch (privacy) {
        case LobbyVisibility::PUBLIC: return "Network/Public";
        case LobbyVisibility::FRIENDS: return "Network/FriendsOnly";
        case LobbyVisibility::PRIVATE: return "Network/InviteOnly";
        default: return std::nullopt;
    }
}

LobbyTags NextLobbyTag(LobbyTags tag) {
    switch (tag) {
        case LobbyTags::Fun: return LobbyTags::Competitive;
        case LobbyTags::Competitive: return LobbyTags::Beginner;
        case LobbyTags::Beginner: return LobbyTags::CustomLevels;
        default: return LobbyTags::Fun;
    }
}

std::string TwitchCheckMark(const TwitchChatController& twitch) {
    if (GameSettings::GetInstance().twitchChannelName.empty() && !twitch.invalidChannelFlag) return "";
    if (twitch.currentChannelConnected) return "<color=#ccff99> ✓</color>";
    if (twitch.tryingToConnect) return "<color=#eeee00>...</color>";
    return "<color=#ffaaaa>✗</color>";
}

/// The bug form takes the version where its address says "{}"; the feedback form takes it at its end, in its last
/// field.
void OpenForm(SocialLink form) {
    std::string address = OutsideLinks::AddressOf(form);
    if (address.empty()) return;
    const std::string version = GameSettings::GetInstance().VersionNumber();
    if (const size_t field = address.find("{}"); form == SocialLink::BugReport && field != std::string::npos) {
        address.replace(field, 2, version);
    } else if (form == SocialLink::FunReport) {
        address += version;
    }
    OutsideLinks::Open(form, address);
}

void ReportJoin(bool byCode) {
    MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
    if (!lobby) {
        if (byCode) Log::Error("ERROR: Matchmaker.CurrentMatchmakingLobby is null - JoinMatchEvent could not be sent");
        return;
    }
    if (IPlatformServices* platform = IPlatformServices::Find())
        platform->MatchJoined(lobby->GetLobbyGuid(), byCode, lobby->LobbyIsCrossplay(SocialPlatform::Android));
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
    PickableButton::OnStart();
    const GameSettings& settings = GameSettings::GetInstance();
    switch (job) {
        case Job::IpAddress:
            if (inputField && !settings.NetworkAddress.empty() && settings.NetworkAddress != "localhost")
                inputField->SetText(settings.NetworkAddress);
            break;
        case Job::Port:
            if (inputField && inputField->Placeholder()) {
                if (const Ref<Label> placeholder = inputField->Placeholder()->Find<Label>())
                    placeholder->SetText(std::to_string(settings.NetworkPort));
            }
            break;
        case Job::MyIP: SetText(Matchmaker::Instance().MyExternalIP()); break;
        case Job::HostingPort: SetText(std::to_string(settings.NetworkPort)); break;
        case Job::MyInternalIP: SetText(Matchmaker::Instance().MyInternalIP()); break;
        case Job::RegionCycle: findRegionWhenShown = true; break;
        case Job::TwitchChannelName:
            if (inputField) inputField->SetText(settings.twitchChannelName);
            break;
        case Job::RefreshSearch: GameEventManager::ChangeListener<SpecialUIEvent>(this, true); break;
        default: break;
    }
}

void PickableNetworkButton::OnDestroy() {
    GameEventManager::RemoveListenerFromAll(this);
    // The lock belongs to the menu that set it: once the menu is gone, as when a join has taken the game into the
    // treehouse, nothing is left to lift it.
    if (job != Job::SearchResult && uiLockedForJoin) {
        uiLockedForJoin = false;
        ResetMasks();
    }
}

void PickableNetworkButton::OnUpdate() {
    const bool locked = LockWhileConnecting && TryingToConnect();
    if (!locked) {
        PickableButton::OnUpdate();
    } else if (Visible && initialized) {
        Refresh();
    }
    if (uiLockedForJoin && Matchmaker::IsInstantiated() && !JoiningLobby() && !TryingToConnect()) {
        uiLockedForJoin = false;
        ResetMasks();
    }
}

void PickableNetworkButton::Refresh() {
    // The screen is in the main menu from its start, but asks the service only once someone looks at it.
    if (findRegionWhenShown && inventoryBook && inventoryBook->ScreenMode && inventoryBook->currentPage == pageNumber) {
        findRegionWhenShown = false;
        StartRoutine(FindDefaultRegion());
    }
    const bool halfAlpha = deactivatedInBook || (LockWhileConnecting && TryingToConnect()) || isAFK;
    SetAlpha(halfAlpha ? 0.5f : 1);
    ApplyJob();
}

bool PickableNetworkButton::TryingToConnect() const {
    if (isGettingRelayServerInfo) return true;
    if (!Matchmaker::IsInstantiated()) return false;
    const Matchmaker& matchmaker = Matchmaker::Instance();
    return matchmaker.WaitingForLobby() || matchmaker.IsInLobby() || matchmaker.StartingLobby();
}

void PickableNetworkButton::handleEvent(const GameEvent& e) {
    const auto* special = e.As<SpecialUIEvent>();
    if (job == Job::RefreshSearch && special && special->SpecialUIType == SpecialUIEvent::SpecialUI::REFRESHSEARCH &&
        networkMenuCurrentState == State::FindMatch) {
        RefreshSearch();
    }
}

// Showing

void PickableNetworkButton::Show(bool show) {
    currentlyShowing = show && (networkPage == State::AlwaysOn || networkPage == networkMenuCurrentState);
    PickableButton::Show(currentlyShowing);
    if (inputField && job != Job::JoinLobbyByCode) {
        inputField->GetObject().SetActive(currentlyShowing);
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
    if (onOff && job == Job::RefreshSearch && networkMenuCurrentState == State::FindMatch && inventoryBook &&
        inventoryBook->currentPage == pageNumber) {
        RefreshSearch();
    }
    if (inputField) inputField->SetEnabled(onOff);
    if (job == Job::TwitchChannelName && inputField) {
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

void PickableNetworkButton::ApplyJob() {
    const GameSettings& settings = GameSettings::GetInstance();
    switch (job) {
        case Job::PublicToggle:
            ShowIfHostOrOffline();
            if (const std::optional<std::string> term = PrivacyTerm(settings.lobbyPrivacy))
                SetText(Localization::Translate(*term));
            return;
        case Job::SearchResult:
            if (networkMenuCurrentState != State::FindMatch) return Show(false);
            deactivatedInBook =
                MatchProgress != 0 || NumberOfPlayersInSocialLobby < 1 || NumberOfPlayersInSocialLobby > MaxPlayers - 1;
            return;
        case Job::Next: {
            SteamLobbySearchList* list = LobbyList();
            return Show(list && list->SortedLobbiesCount() > list->RowsPerPage() * (currentResultPage + 1));
        }
        case Job::Prev: return Show(currentResultPage >= 1);
        case Job::Help:
        case Job::MyIP:
        case Job::ShowIP:
            Show(!UsesRelay());
            if (job == Job::MyIP)
                SetText(showIp ? Matchmaker::Instance().MyExternalIP() : Localization::Translate("Network/ipHidden"));
            return;
        case Job::ToggleHosting:
            Show(HostsASession());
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
        case Job::FunReport: return;
        case Job::TwitchChannelConnectedMessage:
        case Job::TwitchChannelConnectedCheckMark:
        case Job::TwitchMustBePartyModeMessage: return ShowTwitchState();
        case Job::RegionFilterButton: {
            Show(true);
            const auto& regions = RelayConstants::AVAILABLE_REGIONS();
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
            if (spinning && !currentlyShowing && animator) animator->SetTrigger("Reset");
            return Show(spinning);
        }
        case Job::JoinLobbyByCode: return Show(inputField && CharacterCount(inputField->Text()) == LobbyCodeLength);
        case Job::ShowLobbyCode:
        case Job::MyLobbyCode:
        case Job::LobbyCodeHelpMessage: {
            Show(UsesRelay());
            const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
            if (job == Job::MyLobbyCode) SetText(showCode && lobby ? lobby->GetLobbyCode() : "****");
            return;
        }
        default: return Show(true);
    }
}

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
        default: return Show(LobbyManager::instance() && GameSettings::GetInstance().GameMode() != GameMode::PARTY);
    }
}

// Presses

void PickableNetworkButton::OnAccept(PickCursor& cursor) {
    DoJob(&cursor);
}

void PickableNetworkButton::AcceptWithoutCursor() {
    DoJob(nullptr);
}

void PickableNetworkButton::DoJob(PickCursor* cursor) {
    static constexpr std::array RefusedWhileConnecting = {
        Job::HostGame,      Job::JoinFriends,  Job::FindMatch,   Job::ManualConnection,
        Job::RefreshSearch, Job::SearchResult, Job::HostGameP2P, Job::IpAddress,
        Job::Port,          Job::JoinGame,     Job::RegionCycle, Job::RegionFilterButton,
        Job::EnterLobbyCode};
    if (Contains(RefusedWhileConnecting, job) && TryingToConnect()) return;
    if (job == Job::RegionDetect && waitingForPings) return;

    GameSettings& settings = GameSettings::GetInstance();
    switch (job) {
        case Job::HostGame:
            settings.UseRelay = true;
            StartRoutine(StartHosting());
            break;
        case Job::PublicToggle: CyclePrivacy(); break;
        case Job::FindMatch: FindMatch(); break;
        case Job::ManualConnection: networkMenuCurrentState = State::ManualConnectionMenu; break;
        case Job::RefreshSearch:
            deactivatedInBook = true;
            StartRoutine(ReactivateButton());
            RefreshSearch();
            break;
        case Job::SearchResult:
            if (deactivatedInBook || NumberOfPlayersInSocialLobby < 1 ||
                NumberOfPlayersInSocialLobby > MaxPlayers - 1 || MatchProgress != 0) {
                ShowUserMessage({Localization::Translate("Network/Game In Progress No Join"), JoinRefusedSeconds,
                                 UserMsgPriority::hi, false});
            } else {
                StartRoutine(JoinGame());
            }
            break;
        case Job::Next: ++currentResultPage; break;
        case Job::Prev: currentResultPage = std::max(currentResultPage - 1, 0); break;
        case Job::HostGameP2P:
            settings.UseRelay = false;
            settings.matchInfo.reset();
            StartRoutine(StartHosting());
            break;
        case Job::IpAddress: EditField(cursor, settings.NetworkAddress, &PickableNetworkButton::SetIP); break;
        case Job::Port: EditField(cursor, std::to_string(settings.NetworkPort), &PickableNetworkButton::SetPort); break;
        case Job::JoinGame: JoinGameManual(); break;
        case Job::Help:
        case Job::HelpAlwaysOn: OutsideLinks::Open(SocialLink::OnlineHelp); break;
        case Job::ToggleHosting: ToggleHosting(); break;
        case Job::BugReport: OpenForm(SocialLink::BugReport); break;
        case Job::FunReport: OpenForm(SocialLink::FunReport); break;
        case Job::Back:
            if (networkMenuCurrentState == State::MainNetworkMenu && inventoryBook)
                inventoryBook->GotoPage(PageTypes::TabletInterface, false, false);
            BackToMainNetworkMenu();
            break;
        case Job::RegionCycle: CycleRegion(); break;
        case Job::TwitchChannelName:
            if (inputField) Controller::LockInputField(*inputField, &PickableNetworkButton::SetTwitchChannelName, true);
            break;
        case Job::RegionFilterButton:
            CycleRegionFilter();
            RefreshSearch();
            break;
        case Job::RegionDetect: StartRoutine(FindDefaultRegion()); break;
        case Job::LobbyTagCycle: CycleLobbyTag(); break;
        case Job::JoinLobbyByCode: StartRoutine(JoinGameByCode()); break;
        case Job::EnterLobbyCode: EditField(cursor, "", {}); break;
        case Job::ShowIP: showIp = !showIp; break;
        case Job::ShowLobbyCode: showCode = !showCode; break;
        case Job::MyLobbyCode: CopyLobbyCode(); break;
        case Job::PasteLobbyCode: PasteLobbyCode(); break;
        default: break;
    }
    if (cursor) {
        PickableButton::OnAccept(*cursor);
    } else {
        Audio::Post(ClickSoundEvent.empty() ? "UI_Notebook_DefaultClickButton" : ClickSoundEvent, GetObject());
    }
}

void PickableNetworkButton::EditField(PickCursor* cursor, const std::string& shown,
                                      std::function<void(const std::string&)> onEndEdit) {
    if (!inputField) return;
    if (IPlatformServices* platform = IPlatformServices::Find()) platform->OpenVirtualKeyboard(cursor, 0, 0, 10, 10);
    if (job != Job::EnterLobbyCode) inputField->SetText(shown);
    Controller::LockInputField(*inputField, std::move(onEndEdit), true);
}

void PickableNetworkButton::CyclePrivacy() {
    GameSettings& settings = GameSettings::GetInstance();
    settings.lobbyPrivacy = NextPrivacy(settings.lobbyPrivacy);
    if (MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby())
        lobby->setLobbyVisibility(settings.lobbyPrivacy);
}

void PickableNetworkButton::CycleLobbyTag() {
    GameSettings& settings = GameSettings::GetInstance();
    settings.lobbyTag = NextLobbyTag(settings.lobbyTag);
    MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
    if (lobby && Matchmaker::Instance().IsLobbyOwner()) lobby->SetLobbyTag(settings.lobbyTag);
}

void PickableNetworkButton::CycleRegion() {
    // Until the list has been fetched there is nothing to step to, and the choice stands.
    const auto& regions = RelayConstants::AVAILABLE_REGIONS();
    if (regions.empty()) return;
    GameSettings& settings = GameSettings::GetInstance();
    const auto current = std::ranges::find(regions, settings.SelectedRegion);
    settings.SelectedRegion =
        current == regions.end() || std::next(current) == regions.end() ? regions.front() : *std::next(current);
}

void PickableNetworkButton::CycleRegionFilter() {
    GameSettings& settings = GameSettings::GetInstance();
    const int next = settings.RegionFilterIndex + 1;
    settings.RegionFilterIndex = next >= Count(RelayConstants::AVAILABLE_REGIONS()) ? -1 : next;
}

void PickableNetworkButton::PasteLobbyCode() {
    const std::optional<std::string> code = CleanCode(Clipboard::Text());
    if (!code) {
        return ShowUserMessage(
            {Localization::Translate("Snapshot/InvalidCode"), CodeMessageSeconds, UserMsgPriority::hi, true});
    }
    if (inputField) inputField->SetText(*code);
    StartRoutine(JoinGameByCode());
}

void PickableNetworkButton::CopyLobbyCode() {
    const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
    if (!lobby) return;
    Clipboard::SetText(lobby->GetLobbyCode());
    ShowUserMessage(
        {Localization::Translate("Snapshot/ShareableCodeClipboard"), CodeMessageSeconds, UserMsgPriority::lo, true});
}

// The lobby browser

SteamLobbySearchList* PickableNetworkButton::LobbyList() {
    if (!_steamLobbySearchList) _steamLobbySearchList = Scene::Find<SteamLobbySearchList>(Inactive::Include);
    return _steamLobbySearchList.Get();
}

void PickableNetworkButton::FindMatch() {
    networkMenuCurrentState = State::FindMatch;
    Ref<SteamLobbySearchList> list = LobbyList();
    if (list) list->ClearList();
    currentResultPage = 0;
    Matchmaker::Instance().FindLobbies([list](const Matchmaker::LobbyListInfo& lobby) {
        if (list) list->AddFoundLobby(lobby);
    });
}

void PickableNetworkButton::RefreshSearch() {
    Ref<SteamLobbySearchList> list = LobbyList();
    Matchmaker::Instance().FindLobbies([list](const Matchmaker::LobbyListInfo& lobby) {
        if (list) list->AddFoundLobby(lobby);
    });
    if (list) list->ClearList();
    currentResultPage = 0;
}

void PickableNetworkButton::BackToMainNetworkMenu() {
    networkMenuCurrentState = State::MainNetworkMenu;
    if (const Ref<SteamLobbySearchList> list = Scene::Find<SteamLobbySearchList>(Inactive::Include)) list->ClearList();
    currentResultPage = 0;
}

Routine PickableNetworkButton::ReactivateButton() {
    co_await Seconds(TIME_BETWEEN_REFRESH_HIT);
    deactivatedInBook = false;
}

// Hosting and joining

Routine PickableNetworkButton::StartHosting() {
    Log::Warning("================================ StartHosting ================================");
    GameSettings& settings = GameSettings::GetInstance();
    settings.StartAsHost = true;
    settings.StartLocal = false;
    settings.SetGameMode(settings.DefaultGameMode);
    isGettingRelayServerInfo = true;
    try {
        auto server = std::make_shared<ServerConnectionData>();
        co_await BRTOnlineConnector::Service().SendGetNextAvailableServer(server);
        settings.RelayServerConnectionData = server;
        Matchmaker::Instance().CreateLobby();
    } catch (const std::exception& failure) {
        Log::Error("Error getting next available server. {}", failure.what());
    }
    isGettingRelayServerInfo = false;
}

Routine PickableNetworkButton::JoinGame() {
    if (JoiningLobby()) co_return;
    Log::Warning("================================ JoinGame ================================");
    uiLockedForJoin = true;
    maskAll = true;
    GameSettings& settings = GameSettings::GetInstance();
    settings.StartAsHost = false;
    settings.StartLocal = false;
    Matchmaker::Instance().JoinLobby(lobbyID, false, [](bool joined) {
        if (joined) ReportJoin(false);
    });
    co_return;
}

Routine PickableNetworkButton::JoinGameByCode() {
    if (!inputField) co_return;
    GameSettings& settings = GameSettings::GetInstance();
    settings.StartAsHost = false;
    settings.StartLocal = false;
    Matchmaker::Instance().JoinLobby(inputField->Text(), true, [](bool joined) {
        if (joined) ReportJoin(true);
    });
    co_return;
}

void PickableNetworkButton::JoinGameByCodeTrigger() {
    StartRoutine(JoinGameByCode());
}

void PickableNetworkButton::JoinGameManual() {
    Log::Warning("================================ JoinGameManual ================================");
    GameSettings& settings = GameSettings::GetInstance();
    settings.StartAsHost = false;
    settings.StartLocal = false;
    settings.UseRelay = false;
    Matchmaker::Instance().JoinGameManual();
}

void PickableNetworkButton::ToggleHosting() {
    if (!HostsASession()) return;
    if (Net::ListeningPort() == 0) {
        StartHostingInTreehouse();
    } else {
        StopHosting();
    }
}

void PickableNetworkButton::StartHostingInTreehouse() {
    Log::Warning("================================ StartHostingInTreehouse ================================");
    GameSettings& settings = GameSettings::GetInstance();
    settings.StartAsHost = true;
    settings.StartLocal = false;
    Matchmaker::Instance().CreateLobby();
}

void PickableNetworkButton::StopHosting() {
    Log::Warning("================================ StopHosting ================================");
    Matchmaker::Instance().LeaveLobby("", UserMsgPriority::lo);
}

// Regions

Routine PickableNetworkButton::FindDefaultRegion() {
    try {
        co_await RelayConstants::PopulateAvailableRegions();
        co_await RelayConstants::LoadDynamicConfigs();
        co_await RegionPinger::PingAllRegions();
    } catch (const std::exception& failure) {
        Log::Warning("The default region could not be found: {}", failure.what());
    }
}

// Texts typed

std::optional<std::string> PickableNetworkButton::CleanCode(std::string_view input) {
    std::string code;
    for (const char c : input) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) code += char(std::toupper(static_cast<unsigned char>(c)));
    }
    if (code.size() != LobbyCodeLength) return std::nullopt;
    return code;
}

void PickableNetworkButton::SetIP(const std::string& input) {
    GameSettings::GetInstance().NetworkAddress = input;
    Log::Info("Ip set to:{}", input);
}

void PickableNetworkButton::SetPort(const std::string& input) {
    GameSettings& settings = GameSettings::GetInstance();
    settings.NetworkPort = TryParseNumber<int>(Trim(input)).value_or(RelayConstants::CLIENT_PORT);
    Log::Info("port set to:{}", settings.NetworkPort);
}

void PickableNetworkButton::SetTwitchChannelName(const std::string& input) {
    GameSettings::GetInstance().twitchChannelName = input;
    Log::Info("Twitch channel name set to: {}", input);
}

void PickableNetworkButton::OnTwitchChannelNameChange(const std::string&) {
    if (TwitchChatController* twitch = TwitchChatController::Instance()) twitch->invalidChannelFlag = false;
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
    SetLabel(MatchProgressText, brambleton::MatchProgressText(lobbyInfo));
    SetLabel(GameModeText, brambleton::GameModeText(lobbyInfo));

    const bool scored = lobbyInfo.gameMode != GameMode::FREEPLAY && lobbyInfo.gameMode != GameMode::CHALLENGE;
    const GameLimitType limit = scored ? lobbyInfo.limitType : GameLimitType::NONE;
    SetLabel(PointLimitText, scored ? std::to_string(lobbyInfo.pointLimit / PointsPerShownPoint) : "--");
    switch (limit) {
        case GameLimitType::ROUNDS:
            SetLabel(LengthTypeText, Localization::Translate("RuleBook/Rounds"));
            SetLabel(LengthLimitText, std::to_string(lobbyInfo.limitAmount));
            break;
        case GameLimitType::TIME:
            SetLabel(LengthTypeText, Localization::Translate("RuleBook/minutesAbbreviation"));
            SetLabel(LengthLimitText, std::to_string(lobbyInfo.limitAmount / SecondsPerMinute));
            break;
        default:
            SetLabel(LengthTypeText, "");
            SetLabel(LengthLimitText, Localization::Translate("RuleBook/NoLimit"));
            break;
    }

    SetLabel(LobbyTagText, OnlineOptions::ConvertLobbyTag(lobbyInfo.lobbyTag));
    if (usingModsImage) usingModsImage->SetEnabled(lobbyInfo.usingMods);
    if (hostNameTag) {
        hostNameTag->Initialize(lobbyInfo.LobbyOwner, lobbyInfo.hostPlatformId, lobbyInfo.hostGSID,
                                lobbyInfo.hostPlatform, false);
    }
    SetLabel(DebugText, lobby_texts::DebugText(lobbyInfo));
    SetLabel(LobbyHealth, HealthMarks(lobbyInfo));
}

}  // namespace brambleton
