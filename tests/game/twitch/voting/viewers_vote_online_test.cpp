/*
 * Runs one long test of the viewers' vote on two peers, with the services that the game calls
 * played by local servers. Chat goes from an IrcViewer to the IrcServer, through RoomStateLink to
 * the game's chat client and on to the vote controller, whose tally reaches both peers as
 * twitchChatClientState and shows as cards. The servers must be up and their ports written to
 * Preferences before the controller is made. Both peers run the same body, branch on
 * peers.IsHost() and call peers.Meet() between stages.
 */
#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/assets/template.h"
#include "engine/net/net.h"
#include "engine/net/transport/loopback.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "engine/ui/label.h"
#include "game/cursors/pickable_block.h"
#include "game/match/versus/versus_control.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/twitch/chat/twitch_chat_client.h"
#include "game/twitch/chat/twitch_chat_poll.h"
#include "game/twitch/chat/twitch_chat_raffle.h"
#include "game/twitch/chat/twitch_chat_server_connection.h"
#include "game/twitch/twitch_chat_controller.h"
#include "game/twitch/voting/twitch_chat_client_state.h"
#include "game/twitch/voting/twitch_name_fireworks.h"
#include "game/twitch/voting/twitch_vote_display_logic.h"
#include "game/twitch/voting/twitch_vote_list_canvas_logic.h"
#include "support/irc_server.h"
#include "support/party_rounds.h"

// A host and a client play a party; the host streams, and twenty viewers on a real IRC server vote in its channel.

namespace brambleton {
namespace {

constexpr const char* Channel = "brambles";
constexpr const char* Guest = TwitchChatterBRT::TwitchChatServerConnection::C_ANONYMOUS_USER_NAME;

/// The stream service's user look-up, as it answers for a channel that exists.
class ChannelCheckStandIn {
public:
    // Binding comes first, so that the port is known and can be written to Preferences;
    // listen_after_bind blocks until stop, so it gets its own thread. The handler echoes the login
    // it was asked about, so any channel name counts as existing.
    ChannelCheckStandIn() {
        server.Get("/helix/users", [](const httplib::Request& request, httplib::Response& response) {
            const std::string login = request.get_param_value("login");
            response.set_content(fmt::format(R"({{"data":[{{"login":"{}"}}]}})", login), "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
        Preferences::SetText("twitchApiAddress", "http://127.0.0.1:" + std::to_string(port));
    }
    ~ChannelCheckStandIn() {
        server.stop();
        serving.join();
    }

private:
    httplib::Server server;
    int port = 0;
    std::thread serving;
};

/// The stream service's chat is plain IRC plus a few lines of its own. This stands between the game and the test's
/// IRC server and adds the one that the vote waits for: once the server confirms the game's own join of a channel,
/// the service names the room's state.
class RoomStateLink {
public:
    explicit RoomStateLink(int serverPort) : serverPort(serverPort) {
        // Started in the body and not in the initialiser list: the thread uses lock, carrying and
        // sockets, which are declared after it and would not be constructed yet.
        accepting = std::thread([this] { Accept(); });
    }

    // The order matters. The accepting thread ends first, so that no connection is added any more;
    // then the shutdowns wake the carrying threads out of recv, and they are joined. The sockets
    // are closed last, since a descriptor closed earlier could be reused while a thread still
    // reads from it.
    ~RoomStateLink() {
        stopping = true;
        accepting.join();
        {
            // Covers the shutdowns alone: a carrying thread may need the lock for its last lines,
            // so joining with it held could wait for ever.
            std::lock_guard guard(lock);
            for (const int socket : sockets) shutdown(socket, SHUT_RDWR);
        }
        for (std::thread& thread : carrying) thread.join();
        for (const int socket : sockets) close(socket);
    }

    int Port() const { return listener.Port(); }

private:
    void Accept() {
        while (!stopping) {
            pollfd waiting{listener.Handle(), POLLIN, 0};
            // The 50 ms limit lets the loop look at stopping again when nobody connects; a wait
            // without limit would block the destructor's join.
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int game = accept4(listener.Handle(), nullptr, nullptr, SOCK_CLOEXEC);
            const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in to = Loopback(serverPort);
            std::lock_guard guard(lock);
            sockets.insert(sockets.end(), {game, server});
            if (game < 0 || connect(server, AsSocketAddress(to), sizeof to) != 0) {
                shutdown(game, SHUT_RDWR);  // The server is down: the game sees its connection end.
                continue;
            }
            carrying.emplace_back([this, game, server] { Carry(game, server, false); });
            carrying.emplace_back([this, game, server] { Carry(server, game, true); });
        }
    }

    // Passes on whole lines, since TCP may cut a line anywhere. If recv brings "PING a\r\nPO", the
    // first line goes out and "PO" stays in pending until its end arrives. Game lines pass
    // unchanged, but a NICK is noted for RoomStateAfter, which runs on the other direction's
    // thread.
    void Carry(int from, int to, bool fromServer) {
        std::string pending;
        char buffer[4096];
        for (ssize_t got; (got = recv(from, buffer, sizeof buffer, 0)) > 0;) {
            pending.append(buffer, static_cast<size_t>(got));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                std::string line = pending.substr(0, end + 1);
                // The line without its ending, for comparing. For a bare "\r\n" find_last_not_of
                // gives npos, and npos + 1 wraps to 0, so text is empty.
                const std::string text = line.substr(0, line.find_last_not_of("\r\n") + 1);
                if (fromServer) {
                    line += RoomStateAfter(text);
                } else if (text.starts_with("NICK ")) {
                    std::lock_guard guard(lock);
                    nick = text.substr(5);
                }
                if (send(to, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) break;
            }
        }
        shutdown(to, SHUT_WR);
    }

    /// The service's line for a server line that confirms the game's join, else nothing.
    std::string RoomStateAfter(const std::string& line) {
        std::lock_guard guard(lock);
        const size_t join = line.find(" JOIN ");
        if (nick.empty() || !line.starts_with(":" + nick + "!") || join == std::string::npos) return "";
        // " JOIN " is six characters long, so the channel starts at join + 6. With nick "guest",
        // the line ":guest!g@host JOIN :#brambles" gives ":#brambles", then "#brambles". The check
        // above also drops the viewers' joins, whose prefix is another name.
        std::string channel = line.substr(join + 6);
        if (channel.starts_with(':')) channel.erase(0, 1);
        return fmt::format("@emote-only=0;followers-only=-1;r9k=0;slow=0;subs-only=0 :{} ROOMSTATE {}\r\n",
                           IrcServer::name, channel);
    }

    int serverPort;
    LoopbackListener listener;
    std::atomic<bool> stopping = false;
    std::thread accepting;
    std::mutex lock;
    std::vector<std::thread> carrying;
    std::vector<int> sockets;
    std::string nick;
};

// Gives the position in the short names, which the tests use as the catalogue index. An unknown
// name gives the size of the list, one past the last valid index, and not -1.
int IndexOf(const std::string& shortName) {
    const std::vector<std::string>& names = TwitchChatController::ItemShortNames();
    return static_cast<int>(std::ranges::find(names, shortName) - names.begin());
}

class ViewersVoteOnline : public PartyRounds {
protected:
    // Both peers run this constructor. The client has the vote off and no channel, so whatever it
    // shows of the vote must have come from the host.
    ViewersVoteOnline() : PartyRounds(2, LinkQuality::Perfect, 4) {
        rules.enableTwitchVoting = peers.IsHost();
        rules.showTwitchChat = peers.IsHost();  // The host also shows its viewers' chat.
        rules.twitchChannelName = peers.IsHost() ? Channel : "";
    }

    ~ViewersVoteOnline() override {
        viewers.clear();
        if (controller) controller->GetObject().DestroyNow();
    }

    /// The host's chat client sits in the channel.
    bool HostIsInTheChannel() {
        // Asks the server through the first viewer, so it needs at least one viewer and doesn't
        // rely on the game's own view of the connection.
        const std::vector<std::string> names = viewers.front()->Names(Channel);
        return std::ranges::find(names, Guest) != names.end();
    }

    // Both ends are included. Into an empty list, viewer i lands at index i - 1: after
    // AddViewers(1, 20), viewers[5] is "viewer06".
    void AddViewers(int from, int to) {
        for (int i = from; i <= to; ++i) {
            viewers.push_back(std::make_unique<IrcViewer>(*irc, fmt::format("viewer{:02}", i)));
            viewers.back()->Join(Channel);
        }
    }

    /// "short name:votes" for each card that shows a piece, on this peer.
    static std::vector<std::string> Cards(const TwitchChatController& controller) {
        std::vector<std::string> shown;
        for (const auto& card : controller.VoteList()->Widgets()) {
            if (card->ContentsShown()) shown.push_back(fmt::format("{}:{}", card->ShownName(), card->LastVoteCount()));
        }
        return shown;
    }

    std::optional<IrcServer> irc;
    std::optional<RoomStateLink> link;
    std::optional<ChannelCheckStandIn> channelCheck;
    std::vector<std::unique_ptr<IrcViewer>> viewers;
    Ref<TwitchChatController> controller;
};

TEST_F(ViewersVoteOnline, TwentyViewersVoteAndTheirPiecesComeOutOfTheBoxOfTheNextRound) {
    // The link needs the server's port, and the chat port is set to the link's own afterwards, so
    // that the game connects through it and gets its room state.
    if (peers.IsHost()) {
        irc.emplace();
        irc->UseForChat();
        link.emplace(irc->Port());
        Preferences::SetInt("twitchChatPort", link->Port());
        channelCheck.emplace();
    }
    controller = Template<TwitchChatController>("twitch/controller").Instantiate();
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));

    // Each viewer's one word, in English, German or Russian, and some chat that is no vote.
    const char* words[] = {"bomb",  "bombe",  "БОМБА", " bomb ", "boom", "saw",   "säge",   "пила", "saw",   "spring",
                           "feder", "spring", "kiste", "box",    "axe",  "honey", "cannon", "ice",  "stone", "plank"};
    if (peers.IsHost()) {
        AddViewers(1, 20);
        ASSERT_TRUE(WaitForBackground([&] { return HostIsInTheChannel(); }, 30)) << "the host joins its channel";
        ASSERT_TRUE(WaitForBackground([&] { return controller->currentChannelConnected; }, 10))
            << "the room's state marks the channel joined";
        // Neither line may count. If "bomb please" did, two voters would stand in the tally after
        // the first real vote, where the loop below expects one.
        viewers[0]->Say(Channel, "hello everyone");
        viewers[1]->Say(Channel, "bomb please");
        for (int i = 0; i < 20; ++i) {
            // Each vote is awaited before the next is cast. The viewers have separate connections,
            // so without the wait the order of arrival, which decides between equal counts, would
            // be open.
            viewers[i]->Say(Channel, words[i]);
            ASSERT_TRUE(WaitForBackground([&] { return controller->UserVotes().size() == size_t(i + 1); }, 10))
                << words[i];
        }
        EXPECT_EQ(controller->VotesFor("bomb"), 5);
    }
    peers.Meet();

    // Both peers show the same eight cards; of the pieces with one vote, the latest come first.
    const std::vector<std::string> expected = {"bomb:5",  "saw:4",   "spring:3", "crate:2",
                                               "plank:1", "stone:1", "ice:1",    "cannon:1"};
    // Six pieces have one vote each, cast in the order axe, honey, cannon, ice, stone, plank. Four
    // cards are left after the first four, so the latest four show in reverse, and axe and honey
    // fall out.
    ASSERT_TRUE(WaitUntil([&] { return controller->twitchChatClientState && Cards(*controller) == expected; }, 10))
        << fmt::format("peer {} shows {}", peers.Index(), fmt::join(Cards(*controller), ", "));
    // Counts voters and not what the cards show: the cards add up to 5 + 4 + 3 + 2 + 4 = 18, and
    // the voters for axe and honey make 20.
    EXPECT_EQ(controller->twitchChatClientState->NumberOfVotes, 20);
    EXPECT_EQ(controller->twitchChatClientState->channelName, Channel);
    RunSeconds(0.5);
    ScreenshotAtBothSizes(peers.IsHost() ? "twitch_votes_on_the_host" : "twitch_votes_on_a_client");
    peers.Meet();

    // Meanwhile the streamer runs a poll and a raffle in the same chat; neither answer counts as a vote.
    if (peers.IsHost()) {
        const Ref<Object> pollPanel =
            Spawn(fmt::format("<object template='twitch/poll_panel' channel='{}'/>", Channel));
        const Ref<TwitchChatPoll> poll = pollPanel->Find<TwitchChatPoll>();
        RunFrames(2);
        // viewers[2] and viewers[3] answer "#2", viewers[4] answers "#1". Answers are numbered
        // from one and Count from zero, so Count(1) is 2 and Count(0) is 1.
        for (const int i : {2, 3, 4}) viewers[i]->Say(Channel, i == 4 ? "#1" : "#2");
        ASSERT_TRUE(WaitForBackground([&] { return poll->Count(0) + poll->Count(1) == 3; }, 10));
        EXPECT_EQ(poll->Count(1), 2);
        poll->OnResetButtonPressed();
        EXPECT_EQ(poll->Count(1), 0) << "the poll is over";
        pollPanel->Destroy();

        const Ref<Object> rafflePanel =
            Spawn(fmt::format("<object template='twitch/raffle_panel' channel='{}' keyword='Bramble'/>", Channel));
        const Ref<TwitchChatRaffle> raffle = rafflePanel->Find<TwitchChatRaffle>();
        RunFrames(2);
        // The first press opens the raffle, the second draws from its entrants. The keyword is
        // "Bramble" and the viewers write "bramble", so case doesn't matter.
        raffle->OnButtonPress();
        for (const int i : {5, 6}) viewers[i]->Say(Channel, "bramble");
        ASSERT_TRUE(WaitForBackground([&] { return raffle->entrants().size() == 2; }, 10));
        raffle->OnButtonPress();
        const std::string drawn = rafflePanel->FindChild("Panel/Output")->Find<Label>()->Text();
        EXPECT_TRUE(drawn == "Viewer06 wins!" || drawn == "Viewer07 wins!") << drawn;
        rafflePanel->Destroy();
        EXPECT_EQ(controller->UserVotes().size(), 20u);
    }
    peers.Meet();

    // The chat server goes down mid-vote and comes back; the tally holds, and the votes go on.
    if (peers.IsHost()) {
        // The link stays up and keeps the port number it was given at the start, so the server has
        // to return on its old port. While the server is down, the link ends each new connection
        // of the game.
        viewers.clear();
        irc->Stop();
        ASSERT_TRUE(WaitForBackground([&] { return !controller->ChatClient()->isConnected(); }, 20));
        RunSeconds(2);
        irc->Start();
        // The old viewers are gone, and the check of the channel needs one. The new names also
        // make two new voters, so the tally grows from 20 to 22 and bomb from 5 to 6.
        AddViewers(21, 22);
        ASSERT_TRUE(WaitForBackground([&] { return HostIsInTheChannel(); }, 60)) << "the host joins again";
        EXPECT_EQ(controller->VotesFor("saw"), 4);
        viewers[0]->Say(Channel, "bomb");
        viewers[1]->Say(Channel, "saw");
        ASSERT_TRUE(WaitForBackground([&] { return controller->UserVotes().size() == 22; }, 20));
    }
    peers.Meet();
    ASSERT_TRUE(WaitUntil([&] { return !Cards(*controller).empty() && Cards(*controller)[0] == "bomb:6"; }, 10));
    EXPECT_EQ(Cards(*controller)[1], "saw:5");

    // This round's pieces were dealt before the vote; the winners come out of the next round's box.
    TakeFromTheBox();
    // A failed ASSERT in a helper returns from the helper alone, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    PlaceWhereItFits();
    Run(true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60)) << "no second round";
    const auto voted = [](const PickableBlock& item) { return item.isTwitchItem; };
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto items = Scene::FindAll<PickableBlock>();
            return std::ranges::count_if(items, [&](const PickableBlock* item) {
                       return item->InPartybox && item->Visible && voted(*item);
                   }) >= 2;
        },
        20))
        << "the viewers' pieces are in the box on peer " << peers.Index();
    const auto inBox = Scene::FindAll<PickableBlock>();
    const bool bombDealt = std::ranges::any_of(inBox, [&](const PickableBlock* item) {
        return item->InPartybox && voted(*item) && item->placeableTemplate &&
               item->placeableTemplate->TwitchShortName == "bomb";
    });
    EXPECT_TRUE(bombDealt) << "the most voted piece is dealt first";
    if (peers.IsHost()) {
        const int bomb = IndexOf("bomb");
        // Five voters from before the server went down and one from after it.
        EXPECT_EQ(controller->VotedUserNamesFor(bomb).size(), 6u) << "the bomb's voters are kept for its placing";
        EXPECT_EQ(controller->VotesFor("bomb"), 6) << "the votes outlast the distribution";
    }

    // Each player takes a voted piece; the host hears of it, and places it where the voters' names fly.
    TakeFromTheBox(voted);
    if (HasFatalFailure()) return;
    const Ref<Placeable> held = CursorOf(Self()).Piece();
    ASSERT_TRUE(held);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<int>& holders = controller->twitchChatClientState->playersWithTwitchItem;
            return std::ranges::count(holders, 1) == 1 && std::ranges::count(holders, 2) == 1;
        },
        10))
        << "both players hold a voted piece";
    peers.Meet();
    if (peers.IsHost()) {
        const std::string name = held->Name;
        PlaceWhereItFits();
        // Looks afresh at each call and gives null until the piece stands. The result may be
        // dereferenced below because the wait has succeeded by then.
        const auto placedHere = [&]() -> Placeable* {
            for (Placeable* piece : Placeable::AllPlaceables()) {
                if (piece->Placed() && piece->placedByPlayerNumber == 1 && piece->Name == name) return piece;
            }
            return nullptr;
        };
        ASSERT_TRUE(WaitUntil([&] { return placedHere() != nullptr; }, 10)) << "the host's player places the " << name;
        const std::vector<std::string>& names =
            controller->VotedUserNamesFor(PlaceableMetadataList::Instance()->GetIndexForPlaceable(name));
        ASSERT_FALSE(names.empty()) << "the voters of the " << name;
        controller->SpawnNameFireworks(names, placedHere()->GetObject().Position());
        RunSeconds(1);
        ScreenshotAtBothSizes("twitch_voters_fireworks");
        EXPECT_TRUE(Scene::Find<TwitchNameFireworks>());
    }
    peers.Meet();

    // A client that leaves stops showing the vote of a game that it no longer sees.
    if (!peers.IsHost()) {
        // Comes last, as the client is out of the game from here on. The state reference turns
        // null by itself, and the controller then hides the list.
        Net::Stop();
        ASSERT_TRUE(WaitUntil([&] { return !controller->twitchChatClientState; }, 5));
        RunFrames(2);
        EXPECT_FALSE(controller->VoteList()->GetObject().IsActive());
    }
}

}  // namespace
}  // namespace brambleton
