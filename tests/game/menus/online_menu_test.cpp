/*
 * The online screen of the main menu's book is driven by pointer and keyboard in a single process,
 * with no server to answer. A fixture opens the screen, finds its parts by path and reads their
 * labels, while tests press buttons and compare the labels with the global settings, the
 * matchmaker and the menu's static state. Because that state outlives a test, the fixture puts
 * much of it back when it is destroyed. Searches and hosting fail here by design, so such tests
 * announce the expected log line before they press. A second, smaller fixture does the same for
 * the streaming page.
 */
#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/render/screen.h"
#include "engine/scene/objects/object.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/menus/book_fixture.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/menus/lobby_browser/steam_lobby_search_list.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/twitch/twitch_chat_controller.h"
#include "support/expected_log.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

using State = PickableNetworkButton::NetworkPageStates;

/// A record of a lobby that this peer is in, with its code.
class CodedLobby : public LocalLobby {
public:
    // The record counts as valid without any server behind it, so the menu can be shown a lobby
    // that was never created.
    bool IsValid() const override { return true; }
    std::string GetLobbyCode() const override { return "MOSS"; }
};

// Each call makes a new object, and shared pointers compare by address. Two regions with the same
// id are therefore unequal, and tests have to compare with the very pointer they stored.
std::shared_ptr<AvailableRegion> Region(const std::string& id) {
    return std::make_shared<AvailableRegion>(AvailableRegion{.id = id, .name = "Local", .shortName = "LO"});
}

/// The main menu's book with its computer screen up, before any server is known: a search finds nothing and the
/// region list cannot be fetched.
class OnlineMenuTest : public BookFixture {
protected:
    // The collector of messages is added before the page is turned, so it is in place for whatever
    // the online screen shows. The half second lets the page settle before a test looks up
    // positions to press.
    OnlineMenuTest() {
        Screen::SetSize({1280, 720});
        Open();
        messages = Object::Create("Shown messages")->Add<ShownMessages>();
        book->GotoPage(PageTypes::ComputerTerminal, false, false);
        RunSeconds(0.5);
    }

    // All of this is static or belongs to singletons and would leak into the next test: the menu's
    // state, the two reveal flags, the regions, the chosen region, the relay switch and the lobby.
    // A filter index of -1 means all regions.
    ~OnlineMenuTest() override {
        PickableNetworkButton::BackToMainNetworkMenu();
        PickableNetworkButton::showCode = PickableNetworkButton::showIp = false;
        RelayConstants::availableRegions.clear();
        GameSettings& settings = GameSettings::GetInstance();
        settings.RegionFilterIndex = -1;
        settings.SelectedRegion = nullptr;
        settings.UseRelay = false;
        Matchmaker::Instance().CurrentLobby = nullptr;
    }

    // The result of the lookup is dereferenced unchecked, so the path, taken from below "Screen",
    // has to exist even if the part is hidden.
    Object& On(const std::string& path) const { return *book->ScreenPage->GetObject().FindChild("Screen/" + path); }
    /// Empty while it is hidden.
    std::string Shown(const std::string& path) const {
        // Inactive labels are searched too, and then judged by their own state. A missing label, a
        // hidden one and one without text all give "", so a test that expects "" cannot tell them
        // apart.
        const Label* label = On(path).FindInChildren<Label>(Inactive::Include);
        return label && label->IsActiveAndEnabled() ? label->Text() : "";
    }
    // The pointer is moved in world coordinates but the click takes screen coordinates, hence the
    // conversion. The four frames let the button act and the labels follow, so callers can check
    // right after the call.
    void PressOn(const std::string& path) {
        const Vec2 point = On(path).Position2D();
        PointAt(point);
        Click(OnScreen(point));
        RunFrames(4);
    }
    void TypeInto(const std::string& path, const std::string& text) {
        PressOn(path);
        Type(text);
        Tap(KeyCode::Return);
        RunFrames(4);
    }
    // Expected texts go through the same translation as the menu, so the tests don't depend on the
    // wording of one language.
    static std::string Term(const std::string& term) { return Localization::Translate(term); }

    Ref<ShownMessages> messages;
};

TEST_F(OnlineMenuTest, EachStateShowsOnlyItsOwnButtonsAndBackLeavesForTheTablet) {
    EXPECT_EQ(book->CurrentScreenpage, book->ScreenPage);
    EXPECT_EQ(Shown("Main/Host"), Term("Network/HostGame"));
    EXPECT_EQ(Shown("Main/Region"), "") << "no region has been chosen";
    GameSettings::GetInstance().SelectedRegion = Region("near");
    // The region was set directly and not by a press, so frames have to run before the label can
    // show it.
    RunFrames(2);
    EXPECT_EQ(Shown("Main/Region"), GameSettings::GetInstance().SelectedRegion->LocalizedName());
    EXPECT_EQ(Shown("Manual/Connect"), "");
    EXPECT_EQ(Shown("Main/JoinCode"), "") << "no code typed";
    Screenshot("online_menu");

    PressOn("Main/Manual");
    EXPECT_EQ(PickableNetworkButton::networkMenuCurrentState, State::ManualConnectionMenu);
    EXPECT_EQ(Shown("Main/Host"), "");
    EXPECT_EQ(Shown("Manual/Connect"), Term("Network/Connect"));
    EXPECT_EQ(Shown("Manual/OwnAddress"), Term("Network/ipHidden"));
    PressOn("Manual/ShowAddress");
    EXPECT_EQ(Shown("Manual/OwnAddress"), Matchmaker::Instance().MyExternalIP());
    // The field itself is empty; its placeholder tells which port is in force.
    EXPECT_EQ(Shown("Manual/Port/Field/Placeholder"), std::to_string(GameSettings::GetInstance().NetworkPort));
    Screenshot("online_manual_connection");

    // Back works in two stages: from a submenu it returns to the main state on the same page, and
    // only from there does leaving lead to the tablet.
    PressOn("Back");
    EXPECT_EQ(PickableNetworkButton::networkMenuCurrentState, State::MainNetworkMenu);
    EXPECT_EQ(book->CurrentScreenpage, book->ScreenPage);
    // A controller's inventory key does what the screen's back button does.
    Tap(KeyCode::R);
    RunFrames(4);
    EXPECT_EQ(book->CurrentScreenpage, book->TabletPage);
}

TEST_F(OnlineMenuTest, PrivacyAndTagStepRoundAndAnUnknownValueStartsAgain) {
    GameSettings& settings = GameSettings::GetInstance();
    // INVISIBLE is not one of the values the button offers. The first press therefore lands on
    // PUBLIC, the next two give FRIENDS and PRIVATE, and the fourth closes the round at PUBLIC.
    settings.lobbyPrivacy = LobbyVisibility::INVISIBLE;
    const std::vector<std::pair<LobbyVisibility, std::string>> privacy = {
        {LobbyVisibility::PUBLIC, "Network/Public"},
        {LobbyVisibility::FRIENDS, "Network/FriendsOnly"},
        {LobbyVisibility::PRIVATE, "Network/InviteOnly"},
        {LobbyVisibility::PUBLIC, "Network/Public"}};
    for (const auto& [expected, term] : privacy) {
        PressOn("Main/Privacy");
        EXPECT_EQ(settings.lobbyPrivacy, expected);
        EXPECT_EQ(Shown("Main/Privacy"), Term(term));
    }

    // The starting tag is set here because the fixture does not restore it. Three steps are
    // followed, without coming back to the first tag.
    settings.lobbyTag = LobbyTags::Beginner;
    for (const LobbyTags expected : {LobbyTags::CustomLevels, LobbyTags::Fun, LobbyTags::Competitive}) {
        PressOn("Main/Tag");
        EXPECT_EQ(settings.lobbyTag, expected);
        EXPECT_EQ(Shown("Main/Tag"), OnlineOptions::ConvertLobbyTag(expected));
    }
}

TEST_F(OnlineMenuTest, RegionCycleKeepsTheChoiceUntilThereAreRegionsThenGoesRound) {
    GameSettings& settings = GameSettings::GetInstance();
    const auto chosen = Region("chosen");
    settings.SelectedRegion = chosen;
    PressOn("Main/Region");
    // With an empty list the press must neither clear the region nor replace it, so the pointer
    // stays the same.
    EXPECT_EQ(settings.SelectedRegion, chosen) << "no regions are loaded";

    RelayConstants::availableRegions = {Region("a"), Region("b"), Region("c")};
    const auto& regions = RelayConstants::availableRegions;
    // The chosen region is not in the new list, so the first press starts at entry 0. The rest
    // follow in order, and after c comes a again.
    for (const auto& expected : {regions[0], regions[1], regions[2], regions[0]}) {
        PressOn("Main/Region");
        EXPECT_EQ(settings.SelectedRegion, expected);
    }
    EXPECT_EQ(Shown("Main/Region"), regions[0]->LocalizedName());
}

TEST_F(OnlineMenuTest, RegionFilterStepsThroughTheRegionsAndAllAndSearchesAgain) {
    // Opening the list starts a search at once, and without a back end that search fails. The
    // expectation has to exist before the press.
    ExpectedLog searched("[Net] Problem enumerating lobby list: No back end");
    RelayConstants::availableRegions = {Region("a"), Region("b"), Region("c")};
    PressOn("Main/Find");
    EXPECT_EQ(PickableNetworkButton::networkMenuCurrentState, State::FindMatch);
    EXPECT_EQ(Shown("Main/Host"), "");
    EXPECT_EQ(Shown("Find/Filter"), Term("Network/All"));
    // Whether the failed search has already ended is left open: the spinner is compared with the
    // flag, whatever its value. Below, the flag is set by hand to see both states.
    EXPECT_EQ(On("Find/Spinner").Find<UiImage>()->IsActiveAndEnabled(), Matchmaker::Instance().LoadingSearchIndicator);
    Matchmaker::Instance().LoadingSearchIndicator = true;
    RunSeconds(0.5);
    EXPECT_TRUE(On("Find/Spinner").Find<UiImage>()->IsActiveAndEnabled());
    Screenshot("online_search_spinner");
    Matchmaker::Instance().LoadingSearchIndicator = false;
    RunFrames(2);
    EXPECT_FALSE(On("Find/Spinner").Find<UiImage>()->IsActiveAndEnabled());
    GameSettings& settings = GameSettings::GetInstance();
    // The filter starts at -1, which the label shows as all regions. Presses lead to 0, 1 and 2,
    // then past the last of the three regions back to -1, and from there to 0 again.
    for (const int expected : {0, 1, 2, -1, 0}) {
        PressOn("Find/Filter");
        EXPECT_EQ(settings.RegionFilterIndex, expected);
    }
    EXPECT_EQ(Shown("Find/Filter"), RelayConstants::availableRegions[0]->LocalizedName());
}

TEST_F(OnlineMenuTest, PortKeepsAnyWholeNumberAndOnlyTextGivesTheUsualOne) {
    PressOn("Main/Manual");
    GameSettings& settings = GameSettings::GetInstance();
    // The whole text has to be a number: "12ab" gives 17778 and not 12. No range is applied, so -5
    // and 99999 are kept as they are.
    const std::vector<std::pair<std::string, int>> cases = {
        {"4242", 4242}, {"-5", -5}, {"99999", 99999}, {"abc", 17778}, {"12ab", 17778}};
    for (const auto& [typed, port] : cases) {
        // Made anew for each case, so each entry has to log its own port. For "abc" the line names
        // 17778, the value stored, not the text typed.
        ExpectedLog logged("port set to:" + std::to_string(port));
        TypeInto("Manual/Port", typed);
        EXPECT_EQ(settings.NetworkPort, port) << typed;
    }
    TypeInto("Manual/Address", "192.168.1.20");
    EXPECT_EQ(settings.NetworkAddress, "192.168.1.20");
}

TEST_F(OnlineMenuTest, APastedCodeIsCleanedAndWithoutFourLettersIsRefused) {
    // Everything but letters is dropped, the rest is put in capitals, and exactly four must
    // remain. "a1b2c3d4" loses its digits and becomes "ABCD"; "abcde" has five letters and is
    // refused, not cut short. "ÄBCD" is refused as well, so Ä does not pass for A.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"  ab-cd ", "ABCD"},    {"a1b2c3d4", "ABCD"}, {"abc", std::nullopt},
        {"abcde", std::nullopt}, {"", std::nullopt},   {"ÄBCD", std::nullopt}};
    for (const auto& [input, code] : cases) EXPECT_EQ(PickableNetworkButton::CleanCode(input), code) << input;

    // Cleaning leaves the six letters NOCODE, which is two too many. The refused text must not
    // reach the field either.
    Clipboard::SetText("no code");
    PressOn("Main/Paste");
    EXPECT_TRUE(messages->Has(Term("Snapshot/InvalidCode")));
    EXPECT_EQ(On("Main/Code/Field").Find<TextField>()->Text(), "");

    // The join button follows the length of the code: three letters keep it hidden, the fourth
    // brings it up.
    TypeInto("Main/Code", "abc");
    EXPECT_EQ(Shown("Main/JoinCode"), "");
    TypeInto("Main/Code", "abcd");
    EXPECT_EQ(Shown("Main/JoinCode"), Term("Network/Join"));
    Screenshot("online_code_entry");
}

TEST_F(OnlineMenuTest, HelpAndTheTwoFormsOpenTheirPagesWithTheVersion) {
    const std::string version = GameSettings::GetInstance().VersionNumber();
    PressOn("Help");
    PressOn("Bug");
    PressOn("Feedback");
    // Fatal on purpose, since the entries are read by index below.
    ASSERT_EQ(openedLinks.size(), 3u);
    EXPECT_EQ(openedLinks[0], "https://brambleton.example.org/help/online");
    // Whole links are compared, so the order of the parameters counts too: this form takes the
    // version first, the feedback form the kind.
    EXPECT_EQ(openedLinks[1], "https://brambleton.example.org/forms/bug?version=" + version + "&kind=game");
    EXPECT_EQ(openedLinks[2], "https://brambleton.example.org/forms/feedback?kind=game&version=" + version);
}

TEST_F(OnlineMenuTest, OwnLobbyCodeIsHiddenUntilAskedForAndCopiesToTheClipboard) {
    // Both conditions are needed for a code to be shown: the relay is in use and there is a
    // current lobby that has a code.
    GameSettings::GetInstance().UseRelay = true;
    Matchmaker::Instance().CurrentLobby = std::make_shared<CodedLobby>();
    RunFrames(2);
    EXPECT_EQ(Shown("Main/OwnCode"), "****");
    PressOn("Main/ShowCode");
    EXPECT_EQ(Shown("Main/OwnCode"), "MOSS");
    PressOn("Main/OwnCode");
    EXPECT_EQ(Clipboard::Text(), "MOSS");
    EXPECT_TRUE(messages->Has(Term("Snapshot/ShareableCodeClipboard")));

    // The lobby and its code are still there and the code is still revealed. Switching off the
    // relay alone has to empty the label.
    GameSettings::GetInstance().UseRelay = false;
    RunFrames(2);
    EXPECT_EQ(Shown("Main/OwnCode"), "") << "a direct host has an address, not a code";
}

TEST_F(OnlineMenuTest, AFullOrRunningLobbyIsDimmedAndAPressThatReachesItOnlySaysWhy) {
    ExpectedLog searched("[Net] Problem enumerating lobby list: No back end");
    RelayConstants::availableRegions = {Region("a")};
    PressOn("Main/Find");
    SteamLobbySearchList& list = *On("Find").Find<SteamLobbySearchList>();
    // Builds a record as a finished search would deliver it, with its details marked as received.
    // It reads entry 0 of the regions, so the list must be filled before the first call.
    const auto lobby = [](const std::string& id, int players, int progress) {
        Matchmaker::LobbyListInfo info;
        info.sLobbyID = id;
        info.LobbyOwner = "Host " + id;
        info.Players = players;
        info.matchProgress = progress;
        info.InfoReceived = true;
        info.RelayServerRegion = RelayConstants::availableRegions[0];
        return info;
    };
    // The records are handed over by hand between the start and the end of a search, as no back
    // end would supply them. The 2.5 seconds give the list time to build its rows.
    Matchmaker::Instance().SetSearching(true);
    RunFrames();
    for (const auto& found : {lobby("open", 2, 0), lobby("full", 4, 0), lobby("empty", 0, 0), lobby("playing", 1, 40)})
        list.AddFoundLobby(found);
    Matchmaker::Instance().SetSearching(false);
    RunSeconds(2.5);
    ASSERT_EQ(list.Rows().size(), 4u);
    EXPECT_FALSE(On("Find/DebugBackdrop").Find<UiImage>()->IsActiveAndEnabled()) << "for developers only";
    GameState::DebugMode = true;
    RunFrames(2);
    EXPECT_TRUE(On("Find/DebugBackdrop").Find<UiImage>()->IsActiveAndEnabled());
    // The flag is static and not reset by the fixture, so it is switched off again right here.
    GameState::DebugMode = false;

    for (const Ref<PickableNetworkButton>& row : list.Rows()) {
        SCOPED_TRACE(row->lobbyID);
        // Only "open", with two players and no progress, can be joined. "full" has all four places
        // taken, "empty" has no players, and "playing" has room but its match is at 40.
        EXPECT_EQ(row->DeactivatedInBook(), row->lobbyID != "open");
        if (row->lobbyID == "open") continue;
        // Cleared for each row; otherwise the message of an earlier row would satisfy the check
        // for the next.
        messages->texts.clear();
        // Accepts the row directly, without pointer or cursor, to show that the dimmed row itself
        // turns the press down.
        row->AcceptWithoutCursor();
        EXPECT_TRUE(messages->Has(Term("Network/Game In Progress No Join")));
        EXPECT_FALSE(PickableNetworkButton::uiLockedForJoin) << "no join was started";
    }

    // The refresh button rests for three seconds after a press.
    PressOn("Find/Refresh");
    PickableNetworkButton& refresh = *On("Find/Refresh").Find<PickableNetworkButton>();
    EXPECT_TRUE(refresh.DeactivatedInBook());
    EXPECT_TRUE(list.Rows().empty()) << "the search starts afresh";
    // After 2.8 seconds and the few frames of the press the pause is not yet over; another 0.4
    // makes at least 3.2 and passes the three seconds.
    RunSeconds(2.8);
    EXPECT_TRUE(refresh.DeactivatedInBook());
    RunSeconds(0.4);
    EXPECT_FALSE(refresh.DeactivatedInBook());
}

TEST_F(OnlineMenuTest, HostingWithoutTheGameServiceSaysWhyAndLeavesTheMenuUsable) {
    ExpectedLog failed("Error getting next available server. ");
    PickableNetworkButton& host = *On("Main/Host").Find<PickableNetworkButton>();
    PressOn("Main/Host");
    // The failed attempt has to be over within the frames of the press, with no lobby left behind.
    // The choice of the relay, made by the same press, stays.
    EXPECT_FALSE(host.TryingToConnect());
    EXPECT_EQ(Matchmaker::CurrentMatchmakingLobby(), nullptr);
    EXPECT_TRUE(GameSettings::GetInstance().UseRelay);
    // A press on another button shows that the failure left no lock on the menu.
    PressOn("Main/Manual");
    EXPECT_EQ(PickableNetworkButton::networkMenuCurrentState, State::ManualConnectionMenu) << "presses are taken";
}

/// The book's streaming page, where the host names the channel whose viewers vote.
class TwitchChannelTest : public BookFixture {
protected:
    TwitchChannelTest() { OpenAt("twitch"); }
    // The name lives in the global settings and would otherwise still be there for the next test.
    ~TwitchChannelTest() override { GameSettings::GetInstance().twitchChannelName.clear(); }
};

TEST_F(TwitchChannelTest, TheChannelIsStoredAndItsMarkFollowsTheClient) {
    GameSettings& settings = GameSettings::GetInstance();
    settings.twitchChannelName.clear();
    EXPECT_EQ(TextAt("ChannelState"), "") << "no client: nothing is said of the channel";
    EXPECT_EQ(TextAt("PartyOnly"), "");

    TwitchChatController& twitch = *Object::Create("Twitch")->Add<TwitchChatController>();
    // The refusal is set by hand, since no chat service answers here; the page has to show the
    // cross from the flag alone.
    twitch.invalidChannelFlag = true;
    RunFrames(2);
    EXPECT_EQ(TextAt("ChannelTick"), "<color=#ffaaaa>✗</color>");
    Press("Channel");
    Type("hedgehogs");
    Tap(KeyCode::Return);
    RunFrames(4);
    EXPECT_EQ(settings.twitchChannelName, "hedgehogs");
    EXPECT_FALSE(twitch.invalidChannelFlag) << "editing the name clears the refusal";

    struct Case {
        bool connected, trying;
        std::string mark, term;
    };
    // The two flags decide the mark: trying without a connection gives the dots, a connection
    // without trying gives the tick. Each pair is written straight into the client, and two frames
    // let the page follow.
    for (const Case& c : {Case{false, true, "<color=#eeee00>...</color>", "Options/Twitch/Awaiting Valid Channel"},
                          Case{true, false, "<color=#ccff99> ✓</color>", "Options/Twitch/Joined Successfully"}}) {
        twitch.currentChannelConnected = c.connected;
        twitch.tryingToConnect = c.trying;
        RunFrames(2);
        EXPECT_EQ(TextAt("ChannelTick"), c.mark);
        EXPECT_EQ(TextAt("ChannelState"), Localization::Translate(c.term));
    }
    Screenshot("online_twitch_channel");
}

}  // namespace
}  // namespace brambleton
