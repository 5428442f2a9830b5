/*
 * Checks how the vote controller counts votes, fills the eight slots that peers see, reacts to
 * rule changes and picks pieces for the party box. Votes are handed in through AddVote or
 * OnReceiveChatMessage; VotesFor and NumberOfVotes follow at once on the host, while the slots are
 * written as frames run. Rule changes and the start of placing come in as events that the helpers
 * send. The last test runs on a host and a client to show whose viewers count.
 */
#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/scene/objects/object.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/messages/rule_messages.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/twitch/twitch_chat_controller.h"
#include "game/twitch/voting/twitch_chat_client_state.h"
#include "support/session_test.h"
#include "twitch_vote_scope.h"

namespace brambleton {
namespace {

/// The vote controller on a couch host whose vote is switched on, with no channel named: nothing is joined, and
/// votes come in as the chat would hand them over.
class VoteTallyTest : public SessionTest, protected TwitchVoteScope {
protected:
    // The session is opened and the rules set before the controller is made, so that it starts on
    // a host with the vote on; it makes its state within the two frames. If the last check fails,
    // the test body isn't run, so State can dereference without a check of its own.
    void SetUp() override {
        OpenSession();
        rules.enableTwitchVoting = true;
        rules.twitchChannelName.clear();
        rules.SetGameMode(GameMode::PARTY);
        controller = Template<TwitchChatController>("twitch/controller").Instantiate();
        RunFrames(2);
        ASSERT_TRUE(controller->twitchChatClientState) << "the host makes the vote state";
    }

    TwitchChatClientState& State() const { return *controller->twitchChatClientState; }

    static int IndexOf(const std::string& shortName) {
        const std::vector<std::string>& names = TwitchChatController::ItemShortNames();
        return static_cast<int>(std::ranges::find(names, shortName) - names.begin());
    }

    /// What the slots show, as "short name:votes" for each slot that holds a piece.
    std::vector<std::string> Slots() const {
        std::vector<std::string> shown;
        for (const TwitchChatClientState::VoteState& slot : State().SyncListVoteStates) {
            // -1 marks a slot without a piece; it has to be skipped before it is used as an index
            // into the names.
            if (slot.pickableIndex == -1) continue;
            shown.push_back(TwitchChatController::ItemShortNames()[slot.pickableIndex] + ":" +
                            std::to_string(slot.votes));
        }
        return shown;
    }

    /// The catalogue indices that the vote sends to the party box as placing starts.
    static std::vector<int> PiecesVotedIntoTheBox() {
        // Takes the party box's place and records what it is sent. It has to be listening before
        // the phase event goes out; the pieces arrive while SendEvent runs, so they are read right
        // after it, without a frame in between. They are copied because the box is then destroyed.
        struct Box : Component, IGameEventListener {
            std::vector<int> voted;
            void handleEvent(const GameEvent& event) override {
                voted.push_back(event.As<TwitchItemVoteEvent>()->pickableID);
            }
        };
        Box& box = *Object::Create("Box")->Add<Box>();
        GameEventManager::ChangeListener<TwitchItemVoteEvent>(&box, true);
        GameEventManager::SendEvent(StartPhaseEvent{GamePhase::PLACE});
        std::vector<int> voted = box.voted;
        box.GetObject().Destroy();
        return voted;
    }

    // Hands a message to the listeners as if it had come over the network, without sending one.
    // The event holds just a pointer to the caller's message.
    static void Receive(const NetMessage& message) {
        GameEventManager::SendEvent(NetworkMessageReceivedEvent{{.id = message.GetId()}, &message});
    }

    static void SetEveryFrequency(int frequency) {
        GameSettings& rules = GameSettings::GetInstance();
        for (int index = 0; index < PlaceableMetadataList::Instance()->AllBlockListLength(); ++index) {
            rules.SetBlockFrequency(index, frequency);
        }
    }
};

TEST_F(VoteTallyTest, OnlyAMessageOfOneWordVotes) {
    const struct {
        const char* text;
        bool votes;
    } cases[] = {
        {"bomb", true},          {"  Bomb  ", true}, {"BOOM", true}, {"bomb  ", true}, {"bomb spring", false},
        {"bomb  spring", false}, {"zebra", false},   {"", false},    {"БОМБА", true},  {"Bombe", true},
    };
    int user = 0;
    int expected = 0;
    // Each case has its own viewer, so an accepted one adds exactly one vote and a refused one
    // leaves the total; six of the ten count. Checking the total each time names the text that
    // went wrong.
    for (const auto& c : cases) {
        controller->OnReceiveChatMessage("Viewer" + std::to_string(++user), c.text);
        expected += c.votes ? 1 : 0;
        EXPECT_EQ(controller->VotesFor("bomb"), expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(State().NumberOfVotes, expected);
}

TEST_F(VoteTallyTest, AViewerWhoChangesTheirMindMovesTheirOneVote) {
    controller->AddVote("Ada", "bomb");
    controller->AddVote("Ada", "spring");
    // The second vote took Ada's from bomb to spring, and this one repeats it: without the move
    // bomb would keep 1, and if repeats counted spring would have 2.
    controller->AddVote("Ada", "spring");
    EXPECT_EQ(controller->VotesFor("bomb"), 0);
    EXPECT_EQ(controller->VotesFor("spring"), 1);
    EXPECT_EQ(State().NumberOfVotes, 1);
    RunFrames(2);
    EXPECT_EQ(Slots(), std::vector<std::string>{"spring:1"});
}

TEST_F(VoteTallyTest, TheSlotsLeadWithTheMostVotesAndThenWithTheLatestRise) {
    controller->AddVote("Ada", "spring");
    controller->AddVote("Bo", "spring");
    controller->AddVote("Cy", "bomb");
    // Parts the two rises in time. Bomb and saw both end with one vote, and saw, risen half a
    // second later, must come first.
    RunSeconds(0.5);
    controller->AddVote("Di", "saw");
    RunFrames(2);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"spring:2", "saw:1", "bomb:1"}));
    ASSERT_EQ(State().SyncListVoteStates.size(), 8u);
    EXPECT_EQ(State().SyncListVoteStates[7].pickableIndex, -1);

    // Copied before Ed votes, as the slots are rewritten in place. Spring goes from 2 to 3 and
    // keeps its slot, so the bit is compared at the same index.
    const bool springBit = State().SyncListVoteStates[0].newVotes;
    const bool sawBit = State().SyncListVoteStates[1].newVotes;
    controller->AddVote("Ed", "spring");
    RunFrames(2);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"spring:3", "saw:1", "bomb:1"}));
    EXPECT_NE(State().SyncListVoteStates[0].newVotes, springBit) << "a slot that gained a vote flips its bit";
    EXPECT_EQ(State().SyncListVoteStates[1].newVotes, sawBit) << "an unchanged slot is left alone";
}

TEST_F(VoteTallyTest, APieceTheRulesLeaveOutTakesNoVotesUntilItIsAllowedAgain) {
    MsgSetAllBlockFrequencies none;
    none.frequency = 0;
    controller->AddVote("Ada", "bomb");
    // The change has two steps: the message makes the controller drop Ada's vote, and the settings
    // written next decide about later ones, such as Bo's.
    Receive(none);
    SetEveryFrequency(0);  // The piece filter takes the message after the controller has.
    EXPECT_EQ(controller->VotesFor("bomb"), 0);
    RunFrames(2);
    controller->AddVote("Bo", "bomb");
    EXPECT_EQ(controller->VotesFor("bomb"), 0) << "no piece is dealt, so none is voted for";

    MsgSetAllBlockFrequencies rarity;
    rarity.frequency = -1;
    Receive(rarity);
    SetEveryFrequency(BlockData::DefaultFrequency);
    RunFrames(2);
    controller->AddVote("Cy", "bomb");
    EXPECT_EQ(controller->VotesFor("bomb"), 1) << "every piece is dealt again";
}

TEST_F(VoteTallyTest, ClearingOnePieceTakesOnlyItsVotesAndAnUnknownIndexNothing) {
    controller->AddVote("Ada", "bomb");
    controller->AddVote("Bo", "spring");
    for (const int outside : {-1, PlaceableMetadataList::Instance()->AllBlockListLength(), 100000}) {
        controller->ClearVotesForItem(outside);
    }
    EXPECT_EQ(controller->VotesFor("bomb"), 1);

    MsgSetBlockFrequency never;
    never.blockIndex = IndexOf("bomb");
    never.frequency = 0;
    // Bomb's one vote goes and its voter with it, so the count of voters falls from 2 to 1.
    Receive(never);
    EXPECT_EQ(controller->VotesFor("bomb"), 0);
    EXPECT_EQ(controller->VotesFor("spring"), 1);
    EXPECT_EQ(State().NumberOfVotes, 1);

    MsgApplyRuleset preset;
    Receive(preset);
    EXPECT_EQ(controller->VotesFor("spring"), 0);
    EXPECT_EQ(State().NumberOfVotes, 1) << "clearing every vote leaves the count of voters as it was";
}

TEST_F(VoteTallyTest, PlacingStartsWithOneMorePieceThanTheBoxWantsAndTheVotesStay) {
    rules.partyBoxMode = PartyBoxMode::AutoRandom;  // Outside a match nobody plays: the box wants none.
    for (const char* user : {"Ada", "Bo", "Cy"}) controller->AddVote(user, "spring");
    controller->AddVote("Di", "bomb");
    const std::vector<int> voted = PiecesVotedIntoTheBox();
    // The box wants 0, and one more makes 1: spring with three votes goes in, bomb with one stays
    // out.
    ASSERT_EQ(voted, std::vector<int>{IndexOf("spring")});
    EXPECT_EQ(controller->VotedUserNamesFor(voted[0]), (std::vector<std::string>{"Ada", "Bo", "Cy"}));
    EXPECT_EQ(controller->VotesFor("spring"), 3) << "the votes outlast the distribution";
}

TEST_F(VoteTallyTest, AtEqualVotesTheSlotsShowTheLatestRiseButTheBoxTakesTheCataloguesFirst) {
    rules.partyBoxMode = PartyBoxMode::AutoRandom;
    // Orders the two by their index at run time, so the test holds whichever the catalogue lists
    // first. The lower index gets the earlier vote, which sets the two rules against each other:
    // if that is saw, the slots show bomb then saw, while the box takes saw.
    const std::string first = IndexOf("saw") < IndexOf("bomb") ? "saw" : "bomb";
    const std::string second = first == "saw" ? "bomb" : "saw";
    controller->AddVote("Ada", first);
    RunSeconds(0.5);
    controller->AddVote("Bo", second);
    RunFrames(2);
    EXPECT_EQ(Slots(), (std::vector<std::string>{second + ":1", first + ":1"}));

    EXPECT_EQ(PiecesVotedIntoTheBox(), std::vector<int>{IndexOf(first)});
}

}  // namespace
}  // namespace brambleton

namespace brambleton {
namespace {

/// A host and a client that both have the vote on.
class VoteTallyOnTwoPeersTest : public SessionTest, protected TwitchVoteScope {
protected:
    VoteTallyOnTwoPeersTest() : SessionTest(2) {}
};

TEST_F(VoteTallyOnTwoPeersTest, OnlyTheHostsViewersAreCounted) {
    rules.enableTwitchVoting = true;
    rules.twitchChannelName.clear();
    rules.SetGameMode(GameMode::PARTY);
    // Made before the session here, on both peers; the wait below ends on the client once the
    // host's state has reached it.
    controller = Template<TwitchChatController>("twitch/controller").Instantiate();
    OpenSession();
    ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(controller->twitchChatClientState); }, 10));
    peers.Meet();

    // A client that follows a channel of its own hears its viewers too; their words are no votes.
    if (!peers.IsHost()) controller->OnReceiveChatMessage("Ada", "bomb");
    // Each peer hears one viewer, with different pieces, so a vote taken on the wrong side would
    // show under its own name.
    if (peers.IsHost()) controller->OnReceiveChatMessage("Bo", "spring");
    RunFrames(3);
    peers.Meet();
    EXPECT_EQ(controller->VotesFor("bomb"), 0);
    EXPECT_EQ(controller->VotesFor("spring"), peers.IsHost() ? 1 : 0) << "the tally is the host's alone";
    ASSERT_TRUE(WaitUntil([&] { return controller->twitchChatClientState->NumberOfVotes == 1; }, 10))
        << "every peer shows the host's voters";
    // The count was right once; the extra frames would let a late vote from the client's viewer
    // turn it into 2.
    RunFrames(3);
    EXPECT_EQ(controller->twitchChatClientState->NumberOfVotes, 1);
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
