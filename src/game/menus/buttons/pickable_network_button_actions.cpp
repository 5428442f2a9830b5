// What the network page's buttons do when pressed: hosting, joining, and the fields and choices that they edit.

#include <fmt/format.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/text_field.h"
#include "game/core/events/user_message_events.h"
#include "game/core/platform/platform_services.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/menus/buttons/pickable_network_button_session.h"
#include "game/menus/lobby_browser/steam_lobby_search_list.h"
#include "game/menus/outside_links.h"
#include "game/online/matchmaking/region_pinger.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/online/relay/service/brt_online_connector.h"
#include "game/online/relay/service/service.h"
#include "game/twitch/twitch_chat_controller.h"

namespace brambleton {
namespace {

using namespace network_button;

constexpr float JoinRefusedSeconds = 3;
constexpr float CodeMessageSeconds = 2;

// Steps public, friends, private and round to public again; the default also sends a value outside
// these three back to public.
LobbyVisibility NextPrivacy(LobbyVisibility privacy) {
    switch (privacy) {
        case LobbyVisibility::PUBLIC: return LobbyVisibility::FRIENDS;
        case LobbyVisibility::FRIENDS: return LobbyVisibility::PRIVATE;
        default: return LobbyVisibility::PUBLIC;
    }
}

// The round is Fun, Competitive, Beginner, CustomLevels and then Fun again, which the default
// supplies for CustomLevels and for a value that has no case.
LobbyTags NextLobbyTag(LobbyTags tag) {
    switch (tag) {
        case LobbyTags::Fun: return LobbyTags::Competitive;
        case LobbyTags::Competitive: return LobbyTags::Beginner;
        case LobbyTags::Beginner: return LobbyTags::CustomLevels;
        default: return LobbyTags::Fun;
    }
}

/// The bug form takes the version where its address says "{}"; the feedback form takes it at its end, in its last
/// field.
void OpenForm(SocialLink form) {
    std::string address = OutsideLinks::AddressOf(form);
    if (address.empty()) return;
    const std::string version = GameSettings::GetInstance().VersionNumber();
    // The replaced length of 2 is that of "{}" itself: with version 1.2, an address ending in
    // "v={}" ends in "v=1.2". A bug form address without the mark is opened unchanged.
    if (const size_t field = address.find("{}"); form == SocialLink::BugReport && field != std::string::npos) {
        address.replace(field, 2, version);
    } else if (form == SocialLink::FunReport) {
        address += version;
    }
    OutsideLinks::Open(form, address);
}

// Runs from the matchmaker's callback after a successful join. Even then the current lobby may be
// null, in which case nothing is sent, and just a join by code logs it.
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

void PickableNetworkButton::OnAccept(PickCursor& cursor) {
    DoJob(&cursor);
}

void PickableNetworkButton::AcceptWithoutCursor() {
    DoJob(nullptr);
}

// Both kinds of press end up here, with `cursor` null when none made it. A refused press returns
// before the switch, so it also gets no click sound and no base handling.
void PickableNetworkButton::DoJob(PickCursor* cursor) {
    // These jobs would start a second connection or change settings that a connection in progress
    // may be using. The jobs left out stay usable meanwhile, for example Back, Help and copying
    // the lobby code.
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
            // The button is put to rest before the routine that wakes it starts, and
            // ReactivateButton clears the flag once TIME_BETWEEN_REFRESH_HIT has passed.
            deactivatedInBook = true;
            StartRoutine(ReactivateButton());
            RefreshSearch();
            break;
        case Job::SearchResult:
            // A row can be joined with 1 to 3 players in it, as MaxPlayers is 4 and one place must
            // be free, and just while MatchProgress is 0. With 0 or 4 players, or a match under
            // way, the press gives a message instead.
            if (deactivatedInBook || NumberOfPlayersInSocialLobby < 1 ||
                NumberOfPlayersInSocialLobby > MaxPlayers - 1 || MatchProgress != 0) {
                ShowUserMessage({Localization::Translate("Network/Game In Progress No Join"), JoinRefusedSeconds,
                                 UserMsgPriority::hi, false});
            } else {
                StartRoutine(JoinGame());
            }
            break;
        case Job::Next: ++currentResultPage; break;
        // The page is held at 0, so a press on the first page leaves it there.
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
            // This test must come before BackToMainNetworkMenu, which sets the state to
            // MainNetworkMenu. Done the other way round, a press in a submenu would leave the
            // network page as well instead of going up one level.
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
        // No handler is needed at the end of the edit, because the typed code stays in the field
        // and JoinGameByCode reads it from there.
        case Job::EnterLobbyCode: EditField(cursor, "", {}); break;
        case Job::ShowIP: showIp = !showIp; break;
        case Job::ShowLobbyCode: showCode = !showCode; break;
        case Job::MyLobbyCode: CopyLobbyCode(); break;
        case Job::PasteLobbyCode: PasteLobbyCode(); break;
        default: break;
    }
    // The base class takes its cursor by reference, so a press without one can't go through it and
    // the click sound is posted here instead.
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
    // The other fields start from the value held in the settings. A lobby code has no setting
    // behind it, so what the field already holds is left for the player to go on with.
    if (job != Job::EnterLobbyCode) inputField->SetText(shown);
    Controller::LockInputField(*inputField, std::move(onEndEdit), true);
}

// The choice is kept in the settings even when there is no lobby; a lobby that already exists is
// changed at once.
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
    // The tag belongs to the whole lobby, so just its owner passes it on. For anyone else the new
    // choice stays in their own settings.
    if (lobby && Matchmaker::Instance().IsLobbyOwner()) lobby->SetLobbyTag(settings.lobbyTag);
}

void PickableNetworkButton::CycleRegion() {
    // Until the list has been fetched there is nothing to step to, and the choice stands.
    const auto& regions = RelayConstants::AVAILABLE_REGIONS();
    if (regions.empty()) return;
    GameSettings& settings = GameSettings::GetInstance();
    const auto current = std::ranges::find(regions, settings.SelectedRegion);
    // Both the last region and one that is no longer in the list lead to the first. With regions
    // A, B and C, A gives B, C gives A, and an unknown one gives A. The end test comes first
    // because std::next must not be called on end().
    settings.SelectedRegion =
        current == regions.end() || std::next(current) == regions.end() ? regions.front() : *std::next(current);
}

// The index runs from -1, which stands for no entry of the list, up to the last region. With three
// regions the presses give -1, 0, 1, 2 and then -1 again; with an empty list it stays at -1.
void PickableNetworkButton::CycleRegionFilter() {
    GameSettings& settings = GameSettings::GetInstance();
    const int next = settings.RegionFilterIndex + 1;
    settings.RegionFilterIndex = next >= Count(RelayConstants::AVAILABLE_REGIONS()) ? -1 : next;
}

void PickableNetworkButton::PasteLobbyCode() {
    // The code is checked before the field is touched, so a clipboard without a valid code leaves
    // the typed text alone and starts no join.
    const std::optional<std::string> code = CleanCode(Clipboard::Text());
    if (!code) {
        return ShowUserMessage(
            {Localization::Translate("Snapshot/InvalidCode"), CodeMessageSeconds, UserMsgPriority::hi, true});
    }
    // The field must be filled first, since JoinGameByCode takes its code from there and not from
    // an argument.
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
    // The lookup is kept for later calls and repeated while the reference is empty. Inactive
    // objects are included because the browser may be hidden when it is asked for. The result can
    // still be null, so callers test it.
    if (!_steamLobbySearchList) _steamLobbySearchList = Scene::Find<SteamLobbySearchList>(Inactive::Include);
    return _steamLobbySearchList.Get();
}

void PickableNetworkButton::FindMatch() {
    networkMenuCurrentState = State::FindMatch;
    Ref<SteamLobbySearchList> list = LobbyList();
    // The old rows go before the search starts, so that no lobby reported by the new search is
    // wiped with them.
    if (list) list->ClearList();
    currentResultPage = 0;
    // The callback holds its own reference to the list and tests it on each call, as results can
    // arrive after the list has gone. It does not use this button.
    Matchmaker::Instance().FindLobbies([list](const Matchmaker::LobbyListInfo& lobby) {
        if (list) list->AddFoundLobby(lobby);
    });
}

// Searches again without changing the menu's state, unlike FindMatch, so a change of the region
// filter can use it too. The browser returns to page 0, because the old page may not exist in the
// new results.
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
    // Being static, this has no button whose cached list it could use, so it looks the list up
    // itself.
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
    // TryingToConnect counts this flag, so the jobs refused while connecting stay refused during
    // the wait below, before any lobby exists.
    isGettingRelayServerInfo = true;
    try {
        // The object is shared with the request across the wait. The settings receive it after the
        // request has returned without throwing, and CreateLobby comes last so that the server
        // data is in place by then. On failure no lobby is created and the settings keep the data
        // they had.
        auto server = std::make_shared<ServerConnectionData>();
        co_await BRTOnlineConnector::Service().SendGetNextAvailableServer(server);
        settings.RelayServerConnectionData = server;
        Matchmaker::Instance().CreateLobby();
    } catch (const std::exception& failure) {
        Log::Error("Error getting next available server. {}", failure.what());
    }
    // Placed after the catch so that success and failure both clear it; left set, it would keep
    // this button refusing new attempts.
    isGettingRelayServerInfo = false;
}

Routine PickableNetworkButton::JoinGame() {
    // A second press while the relay is still taking the game into a lobby ends here, before the
    // lock and the settings are touched.
    if (JoiningLobby()) co_return;
    Log::Warning("================================ JoinGame ================================");
    uiLockedForJoin = true;
    maskAll = true;
    GameSettings& settings = GameSettings::GetInstance();
    settings.StartAsHost = false;
    settings.StartLocal = false;
    // The flag tells JoinLobby what its first argument is: false for a lobby id, as here, and true
    // for a code. The callback captures nothing, so it doesn't depend on this button still
    // existing.
    Matchmaker::Instance().JoinLobby(lobbyID, false, [](bool joined) {
        if (joined) ReportJoin(false);
    });
    // Nothing is awaited, so the routine ends as soon as the join has been requested; the outcome
    // comes through the callback. This statement is also what makes the function a coroutine.
    co_return;
}

// Used by the join button, by PasteLobbyCode and by JoinGameByCodeTrigger. The field's text is
// passed on as it stands, and a button without a field does nothing.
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

// Just the host of a running session can switch this. A listening port of 0 means that the session
// isn't open to others yet, so the press opens it; any other port closes it.
void PickableNetworkButton::ToggleHosting() {
    if (!HostsASession()) return;
    if (Net::ListeningPort() == 0) {
        StartHostingInTreehouse();
    } else {
        StopHosting();
    }
}

// Opens the session that is already running, so unlike StartHosting it sets no game mode and asks
// for no relay server first.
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
    // The steps run in order, with the list of regions fetched before the regions are pinged. A
    // step that throws skips the ones after it, and the failure is just logged, so the routine
    // still ends normally.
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
        // The cast is needed because std::toupper is undefined for negative values, which a plain
        // char may hold.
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
    // Spaces around the number are trimmed first. "abc" or an empty text falls back to
    // CLIENT_PORT.
    settings.NetworkPort = TryParseNumber<int>(Trim(input)).value_or(RelayConstants::CLIENT_PORT);
    Log::Info("port set to:{}", settings.NetworkPort);
}

void PickableNetworkButton::SetTwitchChannelName(const std::string& input) {
    GameSettings::GetInstance().twitchChannelName = input;
    Log::Info("Twitch channel name set to: {}", input);
}

// The new text isn't needed: any edit clears the mark of an invalid channel, as that verdict was
// about the earlier name.
void PickableNetworkButton::OnTwitchChannelNameChange(const std::string&) {
    if (TwitchChatController* twitch = TwitchChatController::Instance()) twitch->invalidChannelFlag = false;
}

}  // namespace brambleton
