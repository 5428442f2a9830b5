/*
 * Several processes play through the online menu together, and every process runs the same test
 * body, branching on whether it is the host or on its index. The host starts a game from the menu,
 * the others join through the list, a typed code or a typed address, and the host then counts its
 * connections. Meeting points and one shared value keep the steps in order, so every process has
 * to pass the same ones in the same sequence. An assertion that fails leaves the test body at once
 * and skips the meeting points that remain.
 */
#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/input/key_code.h"
#include "engine/net/net.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/buttons/pickable_network_button.h"
#include "game/menus/lobby_browser/steam_lobby_search_list.h"
#include "game/net/lobby_manager.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/online/matchmaking/relay_matchmaker.h"
#include "game/online/relay/online_menu_games.h"
#include "support/expected_log.h"
#include "support/shown_messages.h"

// Players go online from the main menu against our own server, each a process of its own: one hosts, another finds
// the game in the list and joins it, and a third types the code.

namespace brambleton {
namespace {

class HostAndTwoJoiners : public OnlineMenuGames {
protected:
    HostAndTwoJoiners() : OnlineMenuGames(3) {}
};

TEST_F(HostAndTwoJoiners, AGameHostedFromTheMenuIsJoinedFromTheListAndByItsCodeTypedInSmallLetters) {
    StartServer();
    OpenOnlineMenu();
    // A fatal assertion inside a helper returns only from that helper, so the test has to ask and
    // stop by itself.
    if (HasFatalFailure()) return;
    if (peers.IsHost()) Screenshot("online_menu_with_server");
    peers.Meet();

    std::string code;
    if (peers.IsHost()) {
        Press("Main/Host");
        EXPECT_TRUE(On("Main/Host").Find<PickableNetworkButton>()->TryingToConnect());
        // The treehouse can be up before the lobby accepts players, so both are awaited; the code
        // is read only after that.
        ASSERT_TRUE(WaitForBackground([] { return InTreehouse() && Matchmaking().Joinability(); }, 60));
        ASSERT_TRUE(Matchmaker::CurrentMatchmakingLobby());
        code = Matchmaker::CurrentMatchmakingLobby()->GetLobbyCode();
        EXPECT_EQ(code.size(), 4u);
        EXPECT_TRUE(GameSettings::GetInstance().UseRelay);
        RunSeconds(6);  // the owner's changes reach the record in one batch after 5 s
    }
    // Every process takes part in the exchange. The joiners still hold an empty string here, and
    // all of them go on with entry 0, the host's.
    code = UnpackedCode(peers.Share(PackedCode(code))[0]);

    // The first joiner finds the game in the list and picks it.
    if (peers.Index() == 1) {
        Press("Main/Find");
        const Ref<SteamLobbySearchList> list = On("Find").Find<SteamLobbySearchList>();
        ASSERT_TRUE(WaitForBackground([&] { return !list->Rows().empty(); }, 30));
        RunSeconds(1);
        EXPECT_EQ(list->SortedLobbiesCount(), 1);
        const Object& row = list->Rows().front()->GetObject();
        // At this point the host is alone in its game: one player of four places.
        EXPECT_EQ(row.FindChild("Top/Players")->Find<Label>()->Text(), "1/4");
        Screenshot("online_lobby_list");
        ClickAt(row);
        // The lock is expected straight after the click, before any wait, since a later look could
        // find the join already over.
        EXPECT_TRUE(PickableNetworkButton::uiLockedForJoin);
        ASSERT_TRUE(WaitForBackground(InTreehouse, 60));
        ASSERT_TRUE(WaitForBackground(Net::IsConnected, 30));
        EXPECT_FALSE(PickableButton::maskAll) << "the menu's lock is lifted once the join has left it";
    }
    // The second joiner starts only after the first is connected, so the two joins never overlap.
    peers.Meet();

    // The second types a code that no lobby has, then the right one in small letters.
    if (peers.Index() == 2) {
        // As a local of this block it also covers the second, successful attempt, which must not
        // need a log line of its own.
        ExpectedLog problem("[Net] Problem joining the lobby");
        TypeCode("zzzz");
        Press("Main/JoinCode");
        ASSERT_TRUE(
            WaitForBackground([&] { return messages->Has(Localization::Translate("Network/NoLobbyForCode")); }));
        // The message can appear while the failed join is still winding down. The next attempt
        // waits until that has ended.
        ASSERT_TRUE(WaitForBackground([] { return !Matchmaking().JoiningLobby(); }));
        RunSeconds(0.5);

        std::string typed = code;
        for (char& c : typed) c = char(std::tolower(c));
        TypeCode(typed);
        // The field keeps the small letters as typed, so the capitals of the real code have to be
        // matched later, when joining.
        EXPECT_EQ(On("Main/Code/Field").Find<TextField>()->Text(), typed);
        Screenshot("online_code_entry_with_server");
        Press("Main/JoinCode");
        ASSERT_TRUE(WaitForBackground(InTreehouse, 60));
        ASSERT_TRUE(WaitForBackground(Net::IsConnected, 30));
    }
    if (peers.IsHost()) {
        // The expected number is that of the processes, three, and not that of the two joiners.
        EXPECT_TRUE(peers.RunUntil([] { return Net::Connections().size() == 3; }, 60));
    }
    peers.Meet();
}

class HostAndDirectJoiner : public OnlineMenuGames {
protected:
    HostAndDirectJoiner() : OnlineMenuGames(2) {}

    // The press puts the cursor in the field and Return ends the entry; the frames let the menu
    // take up the new value before the next step.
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
        // With 0 typed, the real port is known only once the socket listens, so a value other than
        // 0 shows that the host can be reached.
        ASSERT_TRUE(WaitForBackground([] { return InTreehouse() && Net::ListeningPort() != 0; }, 60));
        EXPECT_FALSE(GameSettings::GetInstance().UseRelay);
    }
    // Holds the joiner back until the host is listening; without it the connection could be tried
    // too early.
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
