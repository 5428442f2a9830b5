/*
 * Runs whole sessions, on one couch and between several peers, and checks who is seated, refused,
 * kicked or sent back to the menu. In the tests with peers, each peer runs the same body and takes
 * its part by peers.IsHost() or peers.Index(). peers.Meet() keeps them in step, so each branch has
 * to lead to the same Meet calls in the same order. State crosses the link with a delay; it is
 * therefore awaited with WaitUntil or, where nothing is meant to happen, given time with
 * RunSeconds.
 */
#include "support/session_test.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/net/session/net_client.h"
#include "engine/net/session/net_session.h"
#include "engine/net/session/protocol.h"
#include "engine/system/os/build_info.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/session_messages.h"
#include "game/net/network_surrogate.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "game/platform/store/parsley_reviews.h"
#include "support/expected_log.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

using testing::ElementsAre;

// Writes down what the event manager delivers on this peer. The order of heard is the order of
// arrival, while votes keeps just the latest count for a player.
struct Witness : Tracked, IGameEventListener {
    Witness() {
        GameEventManager::ChangeListener<NetworkMessageReceivedEvent, LobbyPlayerRemovedEvent, GamePlayerRemovedEvent>(
            this, true);
    }

    void handleEvent(const GameEvent& event) override {
        // MessageIn and As give null for an event of another kind, so each line passes over the
        // events that are not its own.
        if (auto* chat = MessageIn<MsgChat>(event)) heard.push_back(chat->MessageText);
        if (MessageIn<MsgHostEndedGame>(event)) heard.emplace_back("ended");
        if (MessageIn<MsgPointAwarded>(event)) heard.emplace_back("point");
        if (auto* count = MessageIn<MsgUpdateVoteKickCounts>(event)) votes[count->networkNumber] = count->votes;
        if (auto* removed = event.As<LobbyPlayerRemovedEvent>()) leftLobby.push_back(removed->PlayerNumber);
        if (auto* removed = event.As<GamePlayerRemovedEvent>()) leftLevel.push_back(removed->PlayerNetworkNumber);
    }

    std::vector<std::string> heard;
    std::map<int, int> votes;
    std::vector<int> leftLobby;
    std::vector<int> leftLevel;
};

// The player number is taken as given, so a test can speak for a player that is not the sender's
// own.
void Say(int player, std::string text) {
    MsgChat chat;
    chat.NetworkPlayerNumber = player;
    chat.MessageText = std::move(text);
    Net::SendToHost(chat);
}

void VoteToKick(int voter, int target) {
    MsgVoteToKick vote;
    vote.NetworkPlayerVoting = voter;
    vote.NetworkPlayerToKick = target;
    vote.VoteToKick = true;
    Net::SendToHost(vote);
}

bool IsBackAtMainMenu() {
    return Scene::Name() == "MainMenu" && !LobbyManager::instance() && !Net::IsRunning();
}

/// The cover and the corner messages, which the game's start-up brings before any session.
void BringScreensOfTheStartUp() {
    // The players came through the title, so the menu skips its splash cards and asks for a review as it does then.
    GameSettings::GetInstance().SplashScreenOnce = true;
    ParsleyReviews::Shutdown();
    ParsleyReviews::Builder("", false).Build();
    if (!Templates::Exists("test/user_messages")) {
        Templates::Define(
            "test/user_messages",
            R"(<object name="User Messages"><UserMessageManager MessageHolderTemplate="menus/message_holder"/>
                             </object>)");
    }
    Template<>("test/user_messages").Instantiate();
    Template<>("menus/loading_cover").Instantiate();
}

/// What the message in the corner says, while it can be seen.
std::string ShownMessage() {
    const Ref<Object> corner = Scene::FindPath("Messages/Screen/Corner");
    // A message that is still fading counts as not shown, and so does a corner that has not been
    // brought.
    if (!corner || corner->Find<CanvasGroup>()->alpha < 1) return "";
    return corner->FindChild("Text")->Find<Label>()->Text();
}

constexpr const char* LostConnection = "The connection to the game was lost.";

/// Back at the main menu, with the cover gone and the message in the corner.
bool IsAtTheMenuSaying(std::string_view text) {
    // Needs BringScreensOfTheStartUp first: with no cover there is no instance, and this does not
    // become true.
    const Ref<LoadingInterstitialSplash> cover = LoadingInterstitialSplash::Instance();
    return IsBackAtMainMenu() && cover && cover->State() == UISplashScreen::STATE::HIDE && ShownMessage() == text;
}

using CouchSession = SessionTest;

TEST_F(CouchSession, SeatsPlayersWithoutListeningAndGivesAFreedNumberOut) {
    Witness witness;
    OpenSession();
    Ref<LobbyPlayer> first = JoinWithKeyboard(Animals::HORSE);
    Ref<LobbyPlayer> second = JoinWithPad(Animals::SHEEP);
    JoinWithPad(Animals::FOX);
    EXPECT_FALSE(Session().IsInOnlineGame());
    EXPECT_EQ(Net::ListeningPort(), 0);
    EXPECT_TRUE(first->MainUser && !second->MainUser);
    EXPECT_EQ(second->playerName, first->playerName + " 2");

    Say(1, "hello");
    // Sending merely queues the host's message, so this check has to come before RunSeconds,
    // during which it is delivered.
    EXPECT_TRUE(witness.heard.empty()) << "The host's own message must not come back inline";
    second->RemovePlayer();
    RunSeconds(0.1);
    EXPECT_THAT(witness.heard, ElementsAre("hello"));
    EXPECT_THAT(witness.leftLobby, ElementsAre(2));
    EXPECT_EQ(PlayerManager::GetInstance().NumPlayers(), 2);

    Ref<LobbyPlayer> next = JoinWithPad(Animals::SNAKE);
    // Numbers 1 and 3 are still taken; the newcomer gets the freed 2, not 4, and its colour is
    // found at index 2 - 1 = 1.
    EXPECT_EQ(next->networkNumber, 2);
    EXPECT_EQ(next->PlayerColor, GameSettings::GetInstance().PlayerColors[1]);
}

TEST_F(CouchSession, PlayerWithoutAnAnimalStaysBehindAndASecondSessionStarts) {
    OpenSession();
    JoinWithPad(Animals::HORSE);
    // Seated in the lobby, but without an animal it gets no player in the level, which leaves one
    // of two.
    JoinWithPad(Animals::NONE);
    Net::ChangeScene("Empty");
    RunSeconds(1);
    EXPECT_EQ(Session().PlayerTracker->NumPlayers(), 1);
    EXPECT_EQ(Session().PlayerTracker->GetGamePlayer(1)->Handicap, 100);

    LobbyManagerManager::AbortGameInProgressGracefully();
    ASSERT_TRUE(WaitUntil(IsBackAtMainMenu));
    // The menu may be up before the old session's players are gone, so two more frames go by
    // before they are counted.
    RunFrames(2);
    EXPECT_EQ(PlayerManager::GetInstance().NumPlayers(), 0);
    EXPECT_FALSE(Scene::Find<SessionPlayer>());

    OpenSession();
    EXPECT_EQ(JoinWithKeyboard(Animals::SHEEP)->networkNumber, 1);
}

TEST_F(CouchSession, AHostThatCannotListenReturnsToTheMenuWithTheReason) {
    BringScreensOfTheStartUp();
    ChooseSession();
    GameSettings& settings = GameSettings::GetInstance();
    settings.StartLocal = false;
    // Ports end at 65535, so listening on 70000 has to fail.
    settings.NetworkPort = 70000;
    settings.RelayServerConnectionData = std::make_shared<ServerConnectionData>("127.0.0.1", settings.NetworkPort);
    const ExpectedLog failure("[Net] Problem starting the host");
    // The extra asset root has to be there before StartIn loads the scene.
    Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/bare_lobby");
    LobbyManagerManager::Instance().Initialize();
    StartIn(std::string(LobbyManager::TreehouseScene));

    EXPECT_TRUE(WaitUntil([] { return IsAtTheMenuSaying(LostConnection); })) << ShownMessage();
}

// The number of peers is fixed by the type and the link quality by the test parameter, so each
// test runs once per quality. As a member, the witness listens before a session is opened and
// misses nothing of it.
template <int PeerCount>
class OnlineSession : public SessionTest, public testing::WithParamInterface<LinkQuality> {
protected:
    OnlineSession() : SessionTest(PeerCount, GetParam()) {}

    Witness witness;
};

using TwoPeers = OnlineSession<2>;
using FourPeers = OnlineSession<4>;
using FivePeers = OnlineSession<5>;

const auto Links = testing::Values(LinkQuality::Perfect, LinkQuality::Poor);
// Goes by position: index 0 is Perfect because Links lists it first, so the two have to be changed
// together.
const auto LinkName = [](const auto& link) { return link.index == 0 ? "Perfect" : "Poor"; };
INSTANTIATE_TEST_SUITE_P(Link, TwoPeers, Links, LinkName);
INSTANTIATE_TEST_SUITE_P(Link, FourPeers, Links, LinkName);
INSTANTIATE_TEST_SUITE_P(Link, FivePeers, Links, LinkName);

TEST_P(FivePeers, FourFillTheSlotsWithFullStateAndTheFifthIsRefused) {
    // One peer joins per round and all wait at Meet, so peer 0 becomes the host with number 1, and
    // peer 3 gets number 4. The checks below rely on number = peer + 1.
    for (int peer = 0; peer < 4; ++peer) {
        if (peer == peers.Index()) {
            OpenSession();
            JoinWithPad(static_cast<Animals>(peer + 1))->CmdSetOutfitsFromArray({peer, -1});
        }
        peers.Meet();
    }
    if (peers.Index() == 4) {
        ExpectedLog refusal("Abort reason set to That game is full.");
        OpenSession();
        EXPECT_FALSE(JoinWithPad(Animals::FOX));
        EXPECT_TRUE(WaitUntil(IsBackAtMainMenu));
    } else {
        RunSeconds(2);
        ASSERT_EQ(Session().GetLobbyPlayers().size(), 4u);
        for (int peer = 0; peer < 4; ++peer) {
            const LobbyPlayer& player = *Session().PlayerTracker->GetLobbyPlayer(peer + 1);
            EXPECT_EQ(ToInt(player.PickedAnimal), peer + 1);
            EXPECT_THAT(player.characterOutfitsList, ElementsAre(peer, -1));
            EXPECT_EQ(player.IsLocalPlayer(), peer == peers.Index());
            EXPECT_EQ(player.IsHost, peer == 0);
            EXPECT_FALSE(player.ValidatedDisplayName.empty());
        }
    }
    peers.Meet();
}

TEST_P(FourPeers, ChangeSceneTogetherShareASurrogateAndComeBack) {
    GatherPeers();
    for (int visit = 0; visit < 2; ++visit) {
        EnterLevel("Empty");
        EXPECT_EQ(Session().PlayerTracker->GetGamePlayer(4)->PickedAnimal, Animals::RACCOON);
        EXPECT_TRUE(Session().PlayerTracker->GetGamePlayer(peers.Index() + 1)->Control);
        peers.Meet();

        if (peers.IsHost()) Net::Spawn(*Template<>("net/surrogate").Instantiate());
        ASSERT_TRUE(WaitUntil([] { return Scene::Find<NetworkSurrogate>() != nullptr; }));
        Ref<NetworkSurrogate> surrogate = Scene::Find<NetworkSurrogate>();
        // The host and two clients set one value each, and the fourth peer sets none, so each
        // value has to travel to the peers that did not set it.
        if (peers.Index() == 0) surrogate->SetStringVal("red");
        if (peers.Index() == 1) surrogate->SetIntVal(-7);
        if (peers.Index() == 2) surrogate->SetTriggerVal();
        EXPECT_TRUE(WaitUntil([&] { return surrogate->IntVal() == -7 && surrogate->StringVal() == "red"; }));
        // Reading the trigger also clears it, as the next line shows. In the condition above it
        // could be used up while another value was still on its way.
        EXPECT_TRUE(WaitUntil([&] { return surrogate->TriggerVal(); }));
        EXPECT_FALSE(surrogate->TriggerVal());
        peers.Meet();

        ReturnToLobby();
        EXPECT_TRUE(WaitUntil([] { return !Scene::Find<GamePlayer>(); }));
        EXPECT_EQ(Session().GetLobbyPlayers().size(), 4u);
        peers.Meet();
    }
}

TEST_P(FourPeers, VotesKickAPlayerAndALeaversVotesGoWithIt) {
    // Player 3 is the one voted out, so this peer alone needs the cover and the corner message.
    if (peers.Index() == 2) BringScreensOfTheStartUp();
    GatherPeers();
    EnterLevel("Empty");
    const int self = peers.Index() + 1;
    if (self == 3) VoteToKick(3, 2);
    // Nobody has number 77; the count for player 2 must still come out as 1.
    if (self == 1) VoteToKick(1, 77);
    EXPECT_TRUE(WaitUntil([&] { return witness.votes[2] == 1; }));
    peers.Meet();

    if (self == 3) {
        EXPECT_TRUE(WaitUntil([] { return IsAtTheMenuSaying("The other players voted you out of the game."); }))
            << ShownMessage();
    } else {
        VoteToKick(self, 3);
        // An absent entry in votes also reads as 0, but the wait above has already seen a 1 here,
        // so this 0 means that player 3's vote was taken back.
        EXPECT_TRUE(WaitUntil([&] { return !witness.leftLevel.empty() && witness.votes[2] == 0; }, 20));
        EXPECT_THAT(witness.leftLevel, ElementsAre(3));
        EXPECT_FALSE(Session().GetLobbyPlayer(3));
    }
    peers.Meet();
}

TEST_P(TwoPeers, ClientWithTwoPlayersSpeaksForThoseOnly) {
    GatherPeers();
    if (!peers.IsHost()) {
        EXPECT_EQ(JoinWithKeyboard(Animals::FOX)->networkNumber, 3);
        // The client owns players 2 and 3. The point and the end of the game go out ahead of the
        // chats, so if the host relayed either, it would stand before "2" in heard.
        MsgPointAwarded point;
        point.PointType = PointBlockType::win;
        Net::SendToHost(point);
        Net::SendToHost(MsgHostEndedGame());
        for (int player : {1, 2, 3}) Say(player, std::to_string(player));
    }
    EXPECT_TRUE(WaitUntil([&] { return witness.heard.size() >= 2; }));
    EXPECT_THAT(witness.heard, ElementsAre("2", "3"));
    peers.Meet();
}

/// Sends a command of the player's as a client could, whatever its own code would check first.
template <class Player, class... Arguments>
void SendRawCommand(const Player& player, std::string_view name, const Arguments&... arguments) {
    // Commands are addressed by a hash of a text such as LobbyPlayer:Cmd:CmdSetPlayerHandicap, so
    // both the type and the name have to match exactly.
    const std::string_view type = std::is_same_v<Player, LobbyPlayer> ? "LobbyPlayer" : "GamePlayer";
    const uint32_t hash = Wire::Hash(fmt::format("{}:Cmd:{}", type, name));
    // Arguments are encoded by their C++ types, so callers pass std::string, 1.0 or a cast enum as
    // the command reads them; nothing converts them here.
    NetSession::Client()->Send(EncodeFrame(FrameId::Command, hash, player.GetNetId(), arguments...));
}

TEST_P(TwoPeers, HostKeepsWhatAClientSaysOfItsPlayersWithinTheRules) {
    const Ref<LobbyPlayer> own = GatherPeers();
    const Animals ownAnimal = own->PickedAnimal;
    if (peers.IsHost()) {
        const ExpectedLog cursor("CmdAssignCursor is the host's alone");
        const ExpectedLog character("Player 2 may not take the character");
        const ExpectedLog animal("Player 2 picked no known animal");
        // The name is sent last, so once it has arrived the four commands before it have been
        // judged.
        ASSERT_TRUE(WaitUntil([] { return Session().GetLobbyPlayer(2)->playerName == "Rogue"; }));
        const LobbyPlayer& client = *Session().GetLobbyPlayer(2);
        // 5 was asked for and 10 is what stays; in the level below, 500 ends as 100.
        EXPECT_EQ(client.handicap, 10);
        EXPECT_EQ(ToInt(client.PickedAnimal), 2);
        EXPECT_FALSE(client.IsHost);
        EXPECT_EQ(client.characterNetID, 0u);
        EXPECT_EQ(client.cursorNetID, 0u);
    } else {
        SendRawCommand(*own, "CmdSetPlayerHandicap", 5);
        SendRawCommand(*own, "CmdPlayerPickedCharacter", static_cast<Animals>(99), false);
        SendRawCommand(*own, "CmdAssignCursor", own->GetNetId(), 2, 1);
        SendRawCommand(*own, "CmdAssignCharacter", own->GetNetId(), 1, 1, false);
        SendRawCommand(*own, "CmdSetPlayerInfo", std::string("Rogue"), 1.0, 1.0, false, std::string(),
                       SocialPlatform::Android);
        ASSERT_TRUE(WaitUntil([&] { return own->playerName == "Rogue" && own->handicap == 10; }));
        EXPECT_EQ(own->PickedAnimal, ownAnimal);
        EXPECT_FALSE(own->IsHost);
    }
    peers.Meet();

    EnterLevel("Empty");
    const Ref<GamePlayer> ownInLevel = Session().PlayerTracker->GetGamePlayer(peers.Index() + 1);
    peers.Meet();
    if (peers.IsHost()) {
        const ExpectedLog refused("is the host's alone");
        ASSERT_TRUE(WaitUntil([] { return Session().PlayerTracker->GetGamePlayer(2)->Handicap == 100; }));
        EXPECT_EQ(refused.Count(), 2);
        EXPECT_EQ(Session().PlayerTracker->GetGamePlayer(2)->characterNetID, 0u);
    } else {
        SendRawCommand(*ownInLevel, "CmdAssignCharacter", ownInLevel->GetNetId(), 2, 1);
        SendRawCommand(*ownInLevel, "CmdAssignCursor", ownInLevel->GetNetId(), 2, 1);
        SendRawCommand(*ownInLevel, "CmdSetPlayerHandicap", 500);
    }
    peers.Meet();
}

/// Two peers in the real treehouse, whose animals stand ready to be picked.
class TreehousePeers : public SessionTest {
protected:
    TreehousePeers() : SessionTest(2) {}

    // Works only once the level select controller exists, so the test waits for TreehouseReady
    // before calling it.
    static Ref<Character> Horse() {
        return LevelSelectController::lastInstance->GetCharacterFromAnimal(Animals::HORSE);
    }
};

TEST_F(TreehousePeers, HostJudgesAClientsPickByTheCharacterItNamesAndKeepsItsBackEndId) {
    Ref<LobbyPlayer> own;
    if (peers.IsHost()) {
        OpenSession(true);
        own = JoinWithPad(Animals::NONE);
        ASSERT_TRUE(WaitUntil(TreehouseReady));
        own->CmdAssignCharacter(Horse()->GetNetId(), own->networkNumber, own->localNumber, false);
        // The host has to hold the horse before Meet, since the client's attempts are meant for a
        // character that is taken.
        ASSERT_TRUE(WaitUntil([&] { return Horse()->AssociatedLobbyPlayer() == own; }));
    }
    peers.Meet();
    if (peers.IsHost()) {
        const ExpectedLog taken("Player 2 may not take the character");
        // The client may not have joined yet, hence the null check. Its name comes after its other
        // commands, so by then they have been judged.
        ASSERT_TRUE(WaitUntil([] {
            const Ref<LobbyPlayer> client = Session().GetLobbyPlayer(2);
            return client && client->playerName == "Marker";
        }));
        const LobbyPlayer& client = *Session().GetLobbyPlayer(2);
        EXPECT_EQ(client.GSID, "gs-7") << "an empty id leaves the one it had";
        EXPECT_EQ(Horse()->AssociatedLobbyPlayer(), own);
        EXPECT_EQ(Horse()->networkNumber, 1);
        EXPECT_EQ(taken.Count(), 1) << "only the plain assignment gets as far as asking";
    } else {
        OpenSession(true);
        own = JoinWithPad(Animals::NONE);
        ASSERT_TRUE(WaitUntil(TreehouseReady));
        ASSERT_TRUE(WaitUntil([] { return Horse()->picked; }));
        own->CmdSetGSID("gs-7");

        // Asks for the host's horse while claiming it is a sheep, which nobody has.
        Ref<Character> horse = Horse();
        // The request carries the sprite that the local horse shows at this moment, so it is
        // changed just for the call and put back right after.
        horse->CharacterSprite = Animals::SHEEP;
        ASSERT_TRUE(own->RequestPickCharacter(*horse));
        horse->CharacterSprite = Animals::HORSE;
        // An id that names an object but no character, then a plain grab of the horse. The answer to the first finds
        // no pick waiting here.
        const ExpectedLog unasked("Server response to pick request but no character requested");
        SendRawCommand(*own, "CmdRequestPickCharacter", own->GetNetId(), Animals::SHEEP);
        SendRawCommand(*own, "CmdAssignCharacter", horse->GetNetId(), own->networkNumber, own->localNumber, false);
        SendRawCommand(*own, "CmdSetPlayerInfo", std::string("Marker"), 1.0, 1.0, false, std::string(),
                       SocialPlatform::Android);
        ASSERT_TRUE(WaitUntil([&] { return own->playerName == "Marker"; }));
        // The refusal gives no sign to wait for, so a wrong grant gets half a second in which to
        // show itself.
        RunSeconds(0.5);
        EXPECT_LT(own->PlayerStatus(), LobbyStatus::CHARACTER) << "the pick of a taken horse is refused";
        EXPECT_FALSE(own->CharacterInstance());
        EXPECT_EQ(own->GSID, "gs-7");
    }
    peers.Meet();
}

TEST_P(TwoPeers, ClientOfADeadHostReturnsToTheMenuWithTheReason) {
    if (!peers.IsHost()) BringScreensOfTheStartUp();
    GatherPeers();
    EnterLevel("Empty");
    peers.Meet();
    if (peers.IsHost()) {
        // Cuts the link instead of closing the session, so both sides have to notice by
        // themselves, within 60 seconds. Meet still works afterwards, so it does not depend on
        // this link.
        peers.Unplug();
        EXPECT_TRUE(WaitUntil([&] { return witness.leftLevel.size() == 1; }, 60));
    } else {
        EXPECT_TRUE(WaitUntil([] { return IsAtTheMenuSaying(LostConnection); }, 60)) << ShownMessage();
        // The Perfect and Poor runs use separate names, or the second would overwrite the first
        // one's picture.
        Screenshot(GetParam().loss == 0 ? "dead_host_reason" : "dead_host_reason_poor");
    }
    peers.Meet();
}

class MatchOfADeadHost : public MatchTest {
protected:
    MatchOfADeadHost() : MatchTest(2) {}
};

TEST_F(MatchOfADeadHost, SendsTheClientToTheMenuWithTheReason) {
    if (!peers.IsHost()) BringScreensOfTheStartUp();
    StartMatch(GameMode::FREEPLAY);
    // The same loss in the middle of a match, with the host counting its connections instead of
    // the players that left the level.
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    peers.Meet();
    if (peers.IsHost()) {
        peers.Unplug();
        EXPECT_TRUE(WaitUntil([] { return Session().CountClients() == 0; }, 60));
    } else {
        EXPECT_TRUE(WaitUntil([] { return IsAtTheMenuSaying(LostConnection); }, 60)) << ShownMessage();
        Screenshot("dead_host_reason_in_match");
    }
    peers.Meet();
}

TEST_P(TwoPeers, HostHangsUpOnAClientThatIgnoresItsKick) {
    GatherPeers();
    EnterLevel("Empty");
    // With the session off the event list, the client does not act on the kick message. This comes
    // before Meet, because the host kicks right after it.
    if (!peers.IsHost()) GameEventManager::RemoveListenerFromAll(&Session());
    peers.Meet();
    if (peers.IsHost()) {
        Session().IssueKickMessage(2, KickReasons::HOST);
        // Still connected after 9 seconds and gone after 11: the host's patience ends between the
        // two, so a changed delay has to be followed here.
        RunSeconds(9);
        EXPECT_EQ(Session().CountClients(), 1);
        RunSeconds(2);
        EXPECT_EQ(Session().CountClients(), 0);
        EXPECT_THAT(witness.leftLevel, ElementsAre(2));
    }
    peers.Meet();
}

TEST_P(TwoPeers, AClientWhoseFirstPlayerComesSecondsAfterItsWelcomeIsKept) {
    if (peers.IsHost()) OpenSession();
    peers.Meet();
    // As on a line that loses the welcome, and then the player, a few times over.
    if (!peers.IsHost()) {
        OpenSession();
        // Six seconds without a player must not cost the client its connection. The host seats
        // nobody itself, so the one lobby player awaited below is the client's.
        RunSeconds(6);
        EXPECT_TRUE(JoinWithPad(Animals::SHEEP));
    }
    peers.Meet();
    EXPECT_TRUE(WaitUntil([] { return Session().GetLobbyPlayers().size() == 1; }, 10));
    if (peers.IsHost()) {
        EXPECT_EQ(Session().CountClients(), 1);
    }
    peers.Meet();
}

TEST_P(TwoPeers, ConnectionWithoutAPlayerIsDropped) {
    if (peers.IsHost()) OpenSession();
    peers.Meet();
    if (peers.IsHost()) {
        // The other side of the grace given above: a client that seats nobody at all is dropped,
        // within 20 seconds.
        ExpectedLog dropped("had no valid player controller");
        EXPECT_TRUE(WaitUntil([&] { return dropped.Count() > 0; }, 20));
    } else {
        OpenSession();
        EXPECT_TRUE(WaitUntil(IsBackAtMainMenu, 20));
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
