// The treehouse's handicap station: animals jump into its buttons to change their players' handicaps, the board
// shows everybody's, and the next level's points are scaled by them.

#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/lobby/handicap/handicap.h"
#include "game/lobby/handicap/handicap_line.h"
#include "game/lobby/treehouse_vote_fixture.h"
#include "game/match/scoring/score_keeper.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/network_player_tracker.h"
#include "support/virtual_pad.h"

namespace brambleton {
namespace {

// The buttons "Add", "Reduce" and "Reset" are children of this object, and the helpers below build
// their paths from it.
constexpr const char* StationPath = "Props/Handicap Station";

/// The presses that the station told the peers of, as the host passed them back.
struct HeardPresses : Tracked, IGameEventListener {
    // Listening lasts as long as the object does, so a test hears the presses made after it
    // declares one.
    HeardPresses() { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true); }
    ~HeardPresses() { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, false); }

    void handleEvent(const GameEvent& event) override {
        // MessageIn gives null for other kinds of message, which are passed over.
        if (const auto* press = MessageIn<MsgPlayerHandicapSet>(event)) {
            presses.push_back({press->Handicap, press->NetworkPlayerNumber, press->Action});
        }
    }

    struct Press {
        int handicap;
        int player;
        HandicapAction action;
        bool operator==(const Press&) const = default;
    };
    std::vector<Press> presses;
};

// Looks the station up on every call, so nothing is held over a change of scene; the treehouse
// must be loaded.
handicap& Station() {
    return *Scene::FindPath(StationPath)->Find<handicap>();
}

const HandicapLine& BoardLine(int networkNumber) {
    return *Station().Lines().at(networkNumber - 1);
}

// Reads the state of the button's animation, which also shows on a machine where nobody jumped.
std::string PressState(const std::string& button) {
    return Scene::FindPath(std::string(StationPath) + "/" + button + "/Art")->Find<Animator>()->StateName();
}

/// The real treehouse, with its station.
class StationTest : public TreehouseVoteTest {
protected:
    explicit StationTest(int peerCount = 1) : TreehouseVoteTest(peerCount) {}

    /// Stands the animal under a button and has its pad jump, until the button is seen to be pressed.
    static void JumpInto(Character& character, VirtualPad& pad, const std::string& button) {
        const Vec3 at = Scene::FindPath(std::string(StationPath) + "/" + button)->Position();
        // Sets the animal just above the floor, straight under the button; the pause that follows
        // lets it come to rest, so that the jump starts from the ground.
        character.PositionCharacter({at.x, 0.05f, 0}, true);
        RunSeconds(0.4);
        pad.Hold(PadButton::Action1);
        // An EXPECT and not an ASSERT, so that the pad is let go even when the button was missed.
        EXPECT_TRUE(WaitUntil([&] { return PressState(button) == "Press"; }, 0.5)) << button << " is not bumped";
        pad.Release(PadButton::Action1);
    }
};

class HandicapStationTest : public StationTest {
protected:
    void SetUp() override {
        TreehouseVoteTest::SetUp();
        ASSERT_TRUE(WaitForLoadedTreehouse());
        // The fox joins first and so has network number 1, which the tests use for its line on the
        // board.
        fox = JoinAs(Animals::FOX);
        player = fox->AssociatedLobbyPlayer();
        RunSeconds(0.5);
    }

    void Jump(const std::string& button) {
        // The last pad is the fox's while it plays alone. A test that adds players has to take
        // pads.front() for it.
        JumpInto(*fox, *pads.back(), button);
        RunSeconds(0.6);  // Longer than the cool-down.
    }

    Ref<Character> fox;
    Ref<LobbyPlayer> player;
};

TEST_F(HandicapStationTest, ButtonsRaiseLowerAndResetTheHandicapWithinItsRange) {
    EXPECT_EQ(player->handicap, 100);
    EXPECT_TRUE(BoardLine(1).Shown());
    EXPECT_EQ(BoardLine(1).NumberText().Text(), "100%");
    EXPECT_EQ(BoardLine(1).NameText().Text(), "Fox");
    EXPECT_FALSE(BoardLine(2).Shown()) << "nobody plays number 2";

    const HeardPresses heard;
    JumpInto(*fox, *pads.back(), "Add");  // It moves, though the handicap is full.
    RunSeconds(0.6);
    EXPECT_EQ(player->handicap, 100);
    // The peers hear what the press asked for, before the player's lobby object held it to its range.
    using Press = HeardPresses::Press;
    // The press asks for 100 + 10, and the message carries that 110 while the handicap stays at
    // 100.
    EXPECT_EQ(heard.presses, (std::vector<Press>{{110, 1, HandicapAction::ADD}}));

    JumpInto(*fox, *pads.back(), "Reduce");
    ASSERT_TRUE(WaitUntil([] { return BoardLine(1).NumberText().Text() == "90%"; }, 1));
    // The share would already be 0.9 if the bar had jumped; it is still on its way down from 1.
    EXPECT_GT(BoardLine(1).BarShare(), 0.9f) << "the number changes at once, the bar at its own pace";
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(BoardLine(1).BarShare(), 0.9f);
    // Two more presses: 90 to 80 to 70.
    for (int bump = 0; bump < 2; ++bump) Jump("Reduce");
    EXPECT_EQ(player->handicap, 70);
    EXPECT_EQ(BoardLine(1).NumberText().Text(), "70%");
    RunSeconds(1);
    EXPECT_FLOAT_EQ(BoardLine(1).BarShare(), 0.7f);
    ScreenshotAtBothSizes("handicap_station");

    // From 70, six presses reach 10. The seventh asks for 0, which is what the message below
    // carries, while the handicap is held at 10.
    for (int bump = 0; bump < 7; ++bump) Jump("Reduce");
    EXPECT_EQ(player->handicap, 10) << "never below ten percent";
    EXPECT_EQ(heard.presses.back(), (Press{0, 1, HandicapAction::REMOVE}));
    Jump("Reset");
    EXPECT_EQ(player->handicap, 100);
    EXPECT_EQ(heard.presses.back(), (Press{100, 1, HandicapAction::RESET}));
    // One Add, one Reduce, two more, then seven, and one Reset make 12; the presses that changed
    // nothing count too.
    EXPECT_EQ(heard.presses.size(), 12u) << "one message a press";
}

TEST_F(HandicapStationTest, TwoAnimalsThatBumpAtOnceCountOnce) {
    const Ref<Character> horse = GiveAnimal(JoinWithPad(Animals::NONE), Animals::HORSE);
    // Both start in the middle of the range, so a step either way shows. At 100 an Add that
    // counted could not be told from one that did not.
    player->SetPlayerHandicap(50);
    horse->AssociatedLobbyPlayer()->SetPlayerHandicap(50);
    VirtualPad& foxPad = *pads.front();
    VirtualPad& horsePad = *pads.back();
    const auto under = [](const char* button) {
        return Vec3(Scene::FindPath(std::string(StationPath) + "/" + button)->Position().x, 0.05f, 0);
    };
    fox->PositionCharacter(under("Reduce"), true);
    horse->PositionCharacter(under("Add"), true);
    RunSeconds(0.4);
    foxPad.Hold(PadButton::Action1);
    horsePad.Hold(PadButton::Action1);
    RunSeconds(0.35);
    foxPad.Release(PadButton::Action1);
    horsePad.Release(PadButton::Action1);
    RunSeconds(0.6);
    const int foxHandicap = player->handicap;
    const int horseHandicap = horse->AssociatedLobbyPlayer()->handicap;
    // One step of ten in total: either the fox takes 50 to 40 or the horse takes 50 to 60. Which
    // comes first is left open; 40 together with 60 would mean that both counted.
    EXPECT_TRUE((foxHandicap == 40 && horseHandicap == 50) || (foxHandicap == 50 && horseHandicap == 60))
        << "the cool-down holds for every animal of this machine: " << foxHandicap << ", " << horseHandicap;
    EXPECT_TRUE(BoardLine(2).Shown());
}

TEST_F(HandicapStationTest, TheBoardShowsEveryPlayerAndHidesOneWhoLeaves) {
    // The order of joining gives the numbers: fox 1, horse 2, sheep 3, raccoon 4. The names array
    // below has to keep the same order.
    const Animals others[] = {Animals::HORSE, Animals::SHEEP, Animals::RACCOON};
    std::vector<Ref<Character>> animals{fox};
    for (Animals animal : others) animals.push_back(GiveAnimal(JoinWithPad(Animals::NONE), animal));
    // Number 3 is the sheep, the one line that must show 40% while the others stay at 100%.
    Session().GetLobbyPlayer(3)->SetPlayerHandicap(40);
    RunSeconds(1.5);
    const char* names[] = {"Fox", "Horse", "Sheep", "Raccoon"};
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(BoardLine(number).Shown());
        EXPECT_EQ(BoardLine(number).NameText().Text(), names[number - 1]);
        EXPECT_EQ(BoardLine(number).NumberText().Text(), number == 3 ? "40%" : "100%");
    }
    // All four gather under the board.
    const float station = Scene::FindPath(StationPath)->Position().x;
    for (size_t i = 0; i < animals.size(); ++i) {
        // Spreads the four evenly about the station's middle, at -2.4, -0.8, 0.8 and 2.4 from it.
        animals[i]->PositionCharacter({station - 2.4f + 1.6f * static_cast<float>(i), 0.05f, 0}, true);
    }
    RunSeconds(1.5);
    ScreenshotAtBothSizes("handicap_board_of_four");

    Session().GetLobbyPlayer(4)->RemovePlayer();
    ASSERT_TRUE(WaitUntil([] { return !BoardLine(4).Shown(); }));
    EXPECT_FALSE(BoardLine(4).NumberText().GetObject().IsActiveSelf());
    EXPECT_TRUE(BoardLine(3).Shown());
}

TEST_F(HandicapStationTest, ALanguageChangeRenamesTheAnimals) {
    // The board hands out its labels as const; the cast lets the test spoil the text.
    const Ref<Label> name = &const_cast<Label&>(BoardLine(1).NameText());
    // Without a wrong text first, "Fox" would be there already and the test would pass even if the
    // event did nothing.
    name->SetText("stale");
    GameEventManager::SendEvent(LanguageChangeEvent{"English"});
    EXPECT_EQ(name->Text(), "Fox");
}

TEST_F(HandicapStationTest, TheFloatingTextRisesOverTheBoardAndGoes) {
    Station().DisplayMessage("-10%");
    RunFrames(1);
    const Ref<Object> message = Scene::FindPath("Handicap Message");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->FindInChildren<Label>()->Text(), "-10%");
    RunSeconds(2);
    // The Ref turns false when the message's object is destroyed, so this checks that it has gone
    // and not merely faded.
    EXPECT_FALSE(message);
}

TEST_F(HandicapStationTest, TheNextLevelsPointsAreScaledByTheHandicapSetAtTheStation) {
    for (int bump = 0; bump < 3; ++bump) Jump("Reduce");
    ASSERT_EQ(player->handicap, 70);
    EnterLevel("Empty");
    // The player in the level is another object than the one in the lobby; the network number
    // links the two, and the handicap must have been carried across.
    GamePlayer& inLevel = *Session().PlayerTracker->GetGamePlayer(player->networkNumber);
    ASSERT_TRUE(WaitUntil([&] { return inLevel.Handicap == 70; }));
    inLevel.CharacterInstance = Template<Character>("character/character").Instantiate({.active = false});
    // Fixes the worth of a win, so the expected total does not hang on the game's own settings.
    GameSettings::GetInstance().SetPointTypeValue(PointBlockType::win, 50);
    ScoreKeeper& keeper = ScoreKeeper::Instance();
    keeper.Setup();
    keeper.AwardPoint({PointBlockType::win, player->networkNumber}, false);
    keeper.AwardPoint({PointBlockType::win, player->networkNumber}, false);
    keeper.AwardPoint({PointBlockType::win, player->networkNumber}, false);
    RunFrames(2);
    keeper.TallyPointBlockAllPlayers(true);
    // Three wins of 50 are 150, of which the player keeps the handicap's share, cut to a whole number once a run.
    EXPECT_EQ(keeper.GetPlayerTotal(&inLevel), static_cast<int>(70.0f / 100.0f * 150.0f));
    // The line above repeats the sum in floats; this one pins the outcome, 70% of 150, so a slip
    // in that formula cannot hide.
    EXPECT_EQ(keeper.GetPlayerTotal(&inLevel), 105);
}

/// The host and one client, each with an animal in the real treehouse.
class HandicapBetweenMachinesTest : public StationTest {
protected:
    HandicapBetweenMachinesTest() : StationTest(2) {}

    void SetUp() override {
        // The peers open their sessions in turn: in each round one of them enters while the other
        // waits at Meet. The host's treehouse is thus ready before the client joins, and the fox
        // gets number 1 and the horse number 2 on every run.
        for (int peer = 0; peer < 2; ++peer) {
            if (peer == peers.Index()) {
                OpenSession(true);
                ASSERT_TRUE(WaitForLoadedTreehouse());
                own = JoinAs(peer == 0 ? Animals::FOX : Animals::HORSE);
                ASSERT_TRUE(WaitUntil(TreehouseReady, 20));
            }
            peers.Meet();
        }
        RunSeconds(1);
        peers.Meet();
    }

    Ref<Character> own;
};

TEST_F(HandicapBetweenMachinesTest, APressIsCountedOnlyForOwnAnimalsAndShownEverywhere) {
    if (!peers.IsHost()) {
        // The client counts the press for its own animal and must see 90 on its own side.
        JumpInto(*own, *pads.back(), "Reduce");
        RunSeconds(0.6);
        EXPECT_EQ(own->AssociatedLobbyPlayer()->handicap, 90);
    } else {
        // The button is in this state for a short while, so the host has to be watching as the
        // client jumps. Both come here straight from the same Meet.
        ASSERT_TRUE(WaitUntil([] { return PressState("Reduce") == "Press"; }, 5)) << "the client's press shows here";
        EXPECT_EQ(Session().GetLobbyPlayer(1)->handicap, 100) << "the host's own player is untouched";
    }
    // Run by both peers: the client's new number has to reach the host's board as well, with the
    // host's line unchanged.
    ASSERT_TRUE(WaitUntil([] { return BoardLine(2).NumberText().Text() == "90%"; }, 5));
    EXPECT_TRUE(BoardLine(1).Shown());
    EXPECT_EQ(BoardLine(1).NumberText().Text(), "100%");
    EXPECT_EQ(BoardLine(2).NameText().Text(), "Horse");
    // Holds both peers until the other has finished its checks, so neither leaves the session
    // early.
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
