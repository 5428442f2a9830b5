/*
 * Tests the vote list's cards and the fireworks of the voters' names in three settings: a list fed
 * with hand-written slots in the menu, a party round with votes given to a controller, and a round
 * whose box deals the voted pieces by itself. In the first, Show writes the state and has the list
 * read it; in the others a vote runs from AddVote through the controller to the shared state.
 * Cards and animations change as frames run, so checks follow RunFrames, RunSeconds or WaitUntil.
 */
#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/assets/template.h"
#include "engine/input/key_code.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/match/versus/versus_control.h"
#include "game/twitch/twitch_chat_controller.h"
#include "game/twitch/voting/twitch_chat_client_state.h"
#include "game/twitch/voting/twitch_name_fireworks.h"
#include "game/twitch/voting/twitch_vote_display_logic.h"
#include "game/twitch/voting/twitch_vote_list_canvas_logic.h"
#include "support/match_test.h"
#include "support/playtest.h"
#include "twitch_vote_scope.h"

namespace brambleton {
namespace {

using VoteState = TwitchChatClientState::VoteState;

// The path starts at the owner's object and must lead to a child with a Label, as neither look-up
// is checked.
std::string TextAt(const Component& owner, std::string_view path) {
    return owner.GetObject().FindChild(path)->Find<Label>()->Text();
}

int IndexOf(const std::string& shortName) {
    const std::vector<std::string>& names = TwitchChatController::ItemShortNames();
    return static_cast<int>(std::ranges::find(names, shortName) - names.begin());
}

/// The vote list by itself, fed by a vote state that the test writes as a host might.
class VoteListTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("MainMenu");
        list = Template<TwitchVoteListCanvasLogic>("twitch/vote_list").Instantiate();
        state = Template<TwitchChatClientState>("twitch/vote_state").Instantiate();
        RunFrames();
    }

    // Goes past the network: the slots are put straight into the state and the list is told to
    // read them. voters is the number on the plate and is set apart from the votes in the slots,
    // so a test that checks it has to pass it.
    void Show(std::vector<VoteState> slots, int voters = 0) {
        state->SyncListVoteStates = std::move(slots);
        state->NumberOfVotes = voters;
        list->SetVisible(true, true, true);
        list->UpdateVotesFromClientState(*state);
        RunFrames();
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& card : list->Widgets()) shown.push_back(card->ContentsShown());
        return shown;
    }

    Ref<TwitchVoteListCanvasLogic> list;
    Ref<TwitchChatClientState> state;
};

TEST_F(VoteListTest, ASlotThatNamesNoPieceOrIsMissingShowsAnEmptyCard) {
    const int bomb = IndexOf("bomb");
    // One slot that names a piece, one index past the catalogue, one below zero, and five slots
    // not given at all: of the eight cards only the first shows.
    Show({{bomb, 3, false}, {99999, 2, false}, {-7, 1, false}});
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(list->Widgets()[0]->ShownName(), "bomb");
    EXPECT_TRUE(list->Widgets()[0]->ShownPiece()) << "the card holds a copy of the piece";
    EXPECT_FALSE(list->Widgets()[1]->ShownPiece());

    std::vector<VoteState> many(12, VoteState{bomb, 1, false});
    Show(many);
    EXPECT_EQ(Shown(), std::vector<bool>(8, true)) << "slots past the eighth are left out";
}

TEST_F(VoteListTest, OneVoteIsSaidInTheSingular) {
    const int bomb = IndexOf("bomb");
    const std::string one = Localization::Translate("Twitch Voting/Num Votes Singular");
    const std::string more = Localization::Translate("Twitch Voting/Num Votes");
    // Zero takes the plural, as in "0 votes"; one vote alone takes the singular. With no votes the
    // card's own label isn't compared.
    for (const auto& [votes, word] : {std::pair{1, one}, std::pair{2, more}, std::pair{0, more}}) {
        Show({{bomb, votes, false}}, votes);
        EXPECT_EQ(TextAt(*list, "Top/Plate/Voters"), std::to_string(votes) + " " + word);
        if (votes > 0) {
            EXPECT_EQ(TextAt(*list->Widgets()[0], "Contents/Label"), word);
        }
    }
}

TEST_F(VoteListTest, WithNoPieceVotedForTheNoticeComesInOnce) {
    const Ref<Object> notice = list->GetObject().FindChild("Top/Party/NoVotes");
    Show({});
    EXPECT_TRUE(notice->IsActive());
    EXPECT_EQ(Shown(), std::vector<bool>(8, false));
    Show({{IndexOf("saw"), 1, false}});
    EXPECT_FALSE(notice->IsActive());

    // With the first flag set and the other two off, the list stays active and swaps its party
    // part for a notice; with the first off it is hidden even though the others are set.
    list->SetVisible(true, false, false);
    EXPECT_TRUE(list->GetObject().FindChild("Top/PartyOnly")->IsActive()) << "outside a party, it says so";
    EXPECT_FALSE(list->GetObject().FindChild("Top/Party")->IsActive());
    list->SetVisible(false, true, true);
    EXPECT_FALSE(list->GetObject().IsActive());
}

TEST_F(VoteListTest, TheDistributionSendsTheWinnersInAndTheOthersAwayThenShowsNothing) {
    const Ref<TwitchChatController> controller = Template<TwitchChatController>("twitch/controller").Instantiate();
    RunFrames();
    // Gives the end of the animation something to clear: the list empties this controller's tally,
    // though the controller didn't make the list.
    controller->AddVote("Ada", "bomb");
    std::vector<VoteState> slots;
    for (const char* piece : {"bomb", "saw", "spring", "crate"}) slots.push_back({IndexOf(piece), 2, false});
    Show(slots, 8);
    const Vec3 rest = list->Widgets()[0]->GetObject().FindChild("Contents")->Position();
    // Of the four cards, the first two win. Card 0 stands for the winners and card 3 for the
    // others, both caught 0.7 s into their flight.
    list->DistributeVotes(2);
    RunSeconds(0.7);
    const Vec3 winner = list->Widgets()[0]->GetObject().FindChild("Contents")->Position();
    const Vec3 loser = list->Widgets()[3]->GetObject().FindChild("Contents")->Position();
    EXPECT_LT(glm::length(Vec2(winner - list->GetObject().Position())),
              glm::length(Vec2(rest - list->GetObject().Position())))
        << "a winner moves toward the middle";
    EXPECT_LT(loser.y, rest.y) << "the others drop";
    EXPECT_TRUE(list->Animating());

    Show({{IndexOf("axe"), 5, false}});
    EXPECT_EQ(list->Widgets()[0]->ShownName(), "bomb") << "nothing changes while the cards fly";
    RunSeconds(6);
    EXPECT_FALSE(list->Animating());
    EXPECT_EQ(controller->VotesFor("bomb"), 0) << "the votes start anew";
    EXPECT_EQ(Shown(), std::vector<bool>(8, false));
    // The contents must be back exactly where they began, or the next vote would show its cards
    // out of place.
    EXPECT_EQ(list->Widgets()[0]->GetObject().FindChild("Contents")->Position(), rest);
}

/// A party round with the viewers' vote on, seen by the host.
class VotingInAPartyTest : public MatchTest, protected TwitchVoteScope {
protected:
    // The controller is made once placing has begun, so it misses that phase's start, at which
    // votes are sent to the box, and the tally stays for the tests. No channel is named, so no
    // room state will come, and the flag is set by hand.
    void SetUp() override {
        rules.enableTwitchVoting = true;
        rules.twitchChannelName.clear();
        rules.UsePlaceTimer = false;
        StartMatch(GameMode::PARTY, 2);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
        controller = Template<TwitchChatController>("twitch/controller").Instantiate();
        controller->currentChannelConnected = true;  // As the channel's room state would.
        RunFrames(3);
    }
};

TEST_F(VotingInAPartyTest, TheEightLeadingPiecesShowWithTheirVotesAndEachNewVoterIsNamed) {
    const char* pieces[] = {"bomb", "saw", "spring", "crate", "axe", "honey", "cannon", "ice", "stone"};
    int user = 0;
    for (int i = 0; i < 9; ++i) {
        // A new name for each vote, since a viewer has just one. Bomb gets 9 from Viewer1 to
        // Viewer9, saw 8 from Viewer10 to Viewer17, and so on down to stone with 1, the ninth
        // piece, for which there is no card.
        for (int vote = 0; vote < 9 - i; ++vote) controller->AddVote("Viewer" + std::to_string(++user), pieces[i]);
    }
    ASSERT_TRUE(WaitUntil([&] { return controller->VoteList()->GetObject().IsActive(); }, 2));
    RunSeconds(0.4);
    const auto& cards = controller->VoteList()->Widgets();
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(cards[i]->ContentsShown()) << i;
        EXPECT_EQ(cards[i]->ShownName(), pieces[i]);
        EXPECT_EQ(cards[i]->LastVoteCount(), 9 - i);
    }
    // 9 + 8 + ... + 1 = 45, with stone's voter counted although its card is missing; the cards
    // alone add up to 44.
    EXPECT_EQ(TextAt(*controller->VoteList(), "Top/Plate/Voters"), "45 votes");
    const std::string banner = TextAt(*controller->VoteList(), "Banner/Ribbon/Text");
    // Which voter is named at this moment depends on timing, so only the form of the text is
    // checked.
    EXPECT_TRUE(banner.starts_with("Viewer") && banner.ends_with(" voted!")) << banner;
    ScreenshotAtBothSizes("twitch_vote_list");

    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i) names.push_back("Viewer" + std::to_string(i));
    controller->SpawnNameFireworks(names, {0, 3, 0});
    const Ref<TwitchNameFireworks> fireworks = Scene::Find<TwitchNameFireworks>();
    ASSERT_TRUE(fireworks);
    EXPECT_FLOAT_EQ(fireworks->Spacing(), 0.25f);
    EXPECT_EQ(Match<VersusControl>().PlacePhaseHolds(), 1) << "placing waits for the names";
    RunSeconds(1.6);
    EXPECT_GT(fireworks->Flying(), 3);
    ScreenshotAtBothSizes("twitch_name_fireworks");
    // The reference turns false once its object is gone. Twenty names take 20 × 0.25 = 5 s to
    // launch, so the wait leaves time for the last one's flight.
    ASSERT_TRUE(WaitUntil([&] { return !fireworks; }, 10)) << "the fireworks go once every name has landed";
    EXPECT_EQ(Match<VersusControl>().PlacePhaseHolds(), 0);

    // An empty list still makes a fireworks object; it has to go by itself and give its hold back,
    // or placing would go on waiting.
    controller->SpawnNameFireworks({}, {0, 3, 0});
    const Ref<TwitchNameFireworks> nobody = Scene::Find<TwitchNameFireworks>();
    ASSERT_TRUE(nobody);
    RunFrames(2);
    EXPECT_FALSE(nobody) << "with no names there is nothing to wait for";
    EXPECT_EQ(Match<VersusControl>().PlacePhaseHolds(), 0);
}

}  // namespace
}  // namespace brambleton

namespace brambleton {
namespace {

/// The party box deals by itself; the viewers voted before the first round.
class VotedPiecesForcedOnPlayersTest : public MatchTest, protected TwitchVoteScope {
protected:
};

TEST_F(VotedPiecesForcedOnPlayersTest, EachPlayerGivenAVotedPieceIsKnownAsItsHolder) {
    rules.enableTwitchVoting = true;
    rules.twitchChannelName.clear();
    rules.partyBoxMode = PartyBoxMode::AutoRandom;
    rules.DoublePartyBox = DoublePartyBox::Off;
    controller = Template<TwitchChatController>("twitch/controller").Instantiate();
    Gather(2);
    // The test waits for the shared state before it casts a vote. The votes must be in before
    // Launch, as the voted pieces go to the box when placing starts.
    ASSERT_TRUE(WaitUntil([&] { return static_cast<bool>(controller->twitchChatClientState); }, 5));
    for (const char* user : {"Ada", "Bo"}) controller->AddVote(user, "spring");
    controller->AddVote("Cy", "crate");
    Launch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    ASSERT_TRUE(WaitUntil([&] { return controller->twitchChatClientState->playersWithTwitchItem.size() == 2; }, 10));
    std::vector<int> holders = controller->twitchChatClientState->playersWithTwitchItem;
    // The order in which the players got their pieces is left open; each number must be there
    // once.
    std::ranges::sort(holders);
    EXPECT_EQ(holders, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace brambleton

namespace brambleton {
namespace {

TEST_F(VotingInAPartyTest, TheDevelopersKeysCastMadeUpVotesAndLetNamesFly) {
    GameState::DebugMode = true;
    Tap(KeyCode::F8);
    RunFrames(2);
    ASSERT_EQ(controller->UserVotes().size(), 1u);
    EXPECT_TRUE(controller->UserVotes().begin()->first.starts_with("FakeUser"));
    Tap(KeyCode::F6);
    RunFrames(2);
    EXPECT_GT(controller->UserVotes().size(), 50u) << "a hundred more, but not for pieces that the rules leave out";

    Tap(KeyCode::F10);
    RunFrames(2);
    const Ref<TwitchNameFireworks> fireworks = Scene::Find<TwitchNameFireworks>();
    ASSERT_TRUE(fireworks);
    EXPECT_FLOAT_EQ(fireworks->Spacing(), 0.25f) << "twenty names";
    RunSeconds(0.6);
    // Names start 0.25 s apart, the first after one interval: at 0.25 and 0.5 s, so two by 0.6 s.
    EXPECT_EQ(fireworks->NamesLaunched(), 2);
    GameState::DebugMode = false;
}

}  // namespace
}  // namespace brambleton
