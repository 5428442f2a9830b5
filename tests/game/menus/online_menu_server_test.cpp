#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/input/key_code.h"
#include "engine/net/net.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/system/preferences.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/core/rules/game_settings.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/menus/lobby_browser/steam_lobby_search_list.h"
#include "game/net/lobby_manager.h"
#include "game/online/backend/game_sparks_manager.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/relay_matchmaker.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "server/relay_roles.h"
#include "support/expected_log.h"
#include "support/peer_group.h"
#include "support/playtest.h"
#include "support/shown_messages.h"

// Players go online from the main menu against our own server, each a process of its own: one hosts, another finds
// the game in the list and joins it, and a third types the code.

namespace brambleton {
namespace {

struct Forked {
    PeerGroup peers;
};

/// Four capital letters in one number, to pass between the peers.
uint64_t Packed(const std::string& code) {
    uint64_t packed = 0;
    for (const char c : code) packed = packed * 32 + uint64_t(c - 'A' + 1);
    return packed;
}

std::string Unpacked(uint64_t packed) {
    std::string code;
    for (; packed; packed /= 32) code.insert(code.begin(), char('A' + packed % 32 - 1));
    return code;
}

class OnlineMenuServerTest : protected Forked, public Playtest {
protected:
    explicit OnlineMenuServerTest(int peerCount) : Forked{PeerGroup(peerCount)}, Playtest(1 + peers.Index()) {}

    ~OnlineMenuServerTest() override { PickableNetworkButton::BackToMainNetworkMenu(); }

    /// The host starts the server and tells the others its ports; each then points its game at it.
    void StartServer() {
        peers.PaceToTheWallClock();
        if (peers.IsHost()) roles = std::make_unique<RolesProcess>(Store::SQLite);
        const uint64_t ports = peers.Share(roles ? uint64_t(roles->Server().Port()) << 32 |
                                                       uint64_t(roles->RegionsPort()) << 16 | roles->RelayPort()
                                                 : 0)[0];
        const std::string service = "http://127.0.0.1:" + std::to_string(ports >> 16 & 0xffff);
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(ports >> 32));
        Preferences::SetText("backendForm", "scripts");
        Preferences::SetText("relayRegionFiles", service + "/region-files");
        Preferences::SetText("relayConfigFiles", service + "/config-files");
        Preferences::SetText("relayRegionsHost", service);
        Preferences::SetInt("relayServicePort", int(ports >> 16 & 0xffff));
        Preferences::SetInt("relayServiceSsl", 0);
        Preferences::SetText("relaySideChannelKey", TestSideChannelKey);
    }

    /// Boots, signs in, takes up the tablet with the keyboard and opens the online menu from it.
    void OpenOnlineMenu() {
        Boot();
        ASSERT_TRUE(WaitForScene("MainMenu"));
        messages = Object::Create("Shown messages")->Add<ShownMessages>();
        RunSeconds(1.5);
        book = Scene::FindPath("Camera/Book")->Find<InventoryBook>();
        Tap(KeyCode::Space);
        RunSeconds(2.5);
        ASSERT_TRUE(WaitForBackground([] { return GameSparksManager::Instance()->Connected(); }));
        RunFrames(2);
        Object& playOnline = *book->TabletPage->Find<Tablet>()->GetObject().FindChild(
            "Glass/Content/Sidebar/Panel/Pages/MainMenuHome/PlayOnline/Group/Button");
        ClickAt(playOnline);
        ASSERT_TRUE(WaitForBackground([&] { return book->CurrentScreenpage == book->ScreenPage; }));
        RunSeconds(1);
    }

    Vec2 ScreenPoint(const Object& object) const {
        return Vec2(Scene::FindPath("Camera")->Find<Camera>()->WorldToScreen(object.Position()));
    }
    void ClickAt(const Object& object) {
        MoveMouse(ScreenPoint(object));
        RunFrames(4);
        Click(ScreenPoint(object));
        RunFrames(4);
    }

    Object& On(const std::string& path) const { return *book->ScreenPage->GetObject().FindChild("Screen/" + path); }
    void Press(const std::string& path) { ClickAt(On(path)); }
    void TypeCode(const std::string& code) {
        Press("Main/Code");
        Type(code);
        Tap(KeyCode::Return);
        RunFrames(4);
    }

    static bool InTreehouse() { return Scene::Name() == LobbyManager::TreehouseScene && LobbyManager::instance(); }
    static RelayMatchmaker& Matchmaking() { return dynamic_cast<RelayMatchmaker&>(Matchmaker::Instance()); }

    std::unique_ptr<RolesProcess> roles;
    Ref<InventoryBook> book;
    Ref<ShownMessages> messages;
};

class HostAndTwoJoiners : public OnlineMenuServerTest {
protected:
    HostAndTwoJoiners() : OnlineMenuServerTest(3) {}
};

TEST_F(HostAndTwoJoiners, AGameHostedFromTheMenuIsJoinedFromTheListAndByItsCodeTypedInSmallLetters) {
    StartServer();
    OpenOnlineMenu();
    if (HasFatalFailure()) return;
    if (peers.IsHost()) Screenshot("online_menu_with_server");
    peers.Meet();

    std::string code;
    if (peers.IsHost()) {
        Press("Main/Host");
        EXPECT_TRUE(On("Main/Host").Find<PickableNetworkButton>()->TryingToConnect());
        ASSERT_TRUE(WaitForBackground([] { return InTreehouse() && Matchmaking().Joinability(); }, 60));
        ASSERT_TRUE(Matchmaker::CurrentMatchmakingLobby());
        code = Matchmaker::CurrentMatchmakingLobby()->GetLobbyCode();
        EXPECT_EQ(code.size(), 4u);
        EXPECT_TRUE(GameSettings::GetInstance().UseRelay);
        RunSeconds(6);  // the owner's changes reach the record in one batch after 5 s
    }
    code = Unpacked(peers.Share(Packed(code))[0]);

    // The first joiner finds the game in the list and picks it.
    if (peers.Index() == 1) {
        Press("Main/Find");
        const Ref<SteamLobbySearchList> list = On("Find").Find<SteamLobbySearchList>();
        ASSERT_TRUE(WaitForBackground([&] { return !list->Rows().empty(); }, 30));
        RunSeconds(1);
        EXPECT_EQ(list->SortedLobbiesCount(), 1);
        const Object& row = list->Rows().front()->GetObject();
        EXPECT_EQ(row.FindChild("Top/Players")->Find<Label>()->Text(), "1/4");
        Screenshot("online_lobby_list");
        ClickAt(row);
        EXPECT_TRUE(PickableNetworkButton::uiLockedForJoin);
        ASSERT_TRUE(WaitForBackground(InTreehouse, 60));
        ASSERT_TRUE(WaitForBackground(Net::IsConnected, 30));
        EXPECT_FALSE(PickableButton::maskAll) << "the menu's lock is lifted once the join has left it";
    }
    peers.Meet();

    // The second types a code that no lobby has, then the right one in small letters.
    if (peers.Index() == 2) {
        ExpectedLog problem("[Net] Problem joining the lobby");
        TypeCode("zzzz");
        Press("Main/JoinCode");
        ASSERT_TRUE(
            WaitForBackground([&] { return messages->Has(Localization::Translate("Network/NoLobbyForCode")); }));
        ASSERT_TRUE(WaitForBackground([] { return !Matchmaking().JoiningLobby(); }));
        RunSeconds(0.5);

        std::string typed = code;
        for (char& c : typed) c = char(std::tolower(c));
        TypeCode(typed);
        EXPECT_EQ(On("Main/Code/Field").Find<TextField>()->Text(), typed);
        Screenshot("online_code_entry_with_server");
        Press("Main/JoinCode");
        ASSERT_TRUE(WaitForBackground(InTreehouse, 60));
        ASSERT_TRUE(WaitForBackground(Net::IsConnected, 30));
    }
    if (peers.IsHost()) {
        EXPECT_TRUE(peers.RunUntil([] { return Net::Connections().size() == 3; }, 60));
    }
    peers.Meet();
}

class HostAndDirectJoiner : public OnlineMenuServerTest {
protected:
    HostAndDirectJoiner() : OnlineMenuServerTest(2) {}

    void TypeInto(const std::string& path, const std::string& text) {
        Press(path);
        Type(text);
        Tap(KeyCode::Return);
        RunFrames(4);
    }
};

TEST_F(HostAndDirectJoiner, AGameHostedWithoutARelayIsJoinedByItsAddressAndPort) {
    StartServer();
    OpenOnlineMenu();
    if (HasFatalFailure()) return;
    Press("Main/Manual");
    peers.Meet();

    if (peers.IsHost()) {
        TypeInto("Manual/Port", "0");  // any free port
        Press("Manual/HostDirect");
        ASSERT_TRUE(WaitForBackground([] { return InTreehouse() && Net::ListeningPort() != 0; }, 60));
        EXPECT_FALSE(GameSettings::GetInstance().UseRelay);
    }
    peers.Meet();

    if (!peers.IsHost()) {
        TypeInto("Manual/Address", "127.0.0.1");
        TypeInto("Manual/Port", std::to_string(peers.Port()));
        Screenshot("online_manual_connection_typed");
        Press("Manual/Connect");
        ASSERT_TRUE(WaitForBackground(InTreehouse, 60));
        ASSERT_TRUE(WaitForBackground(Net::IsConnected, 30));
    } else {
        EXPECT_TRUE(peers.RunUntil([] { return Net::Connections().size() == 2; }, 60));
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
