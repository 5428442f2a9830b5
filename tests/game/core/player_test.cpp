/*
 * Checks how players take and free seats, how a character stays tied to its player while the
 * controller changes, and how a spectator shows its state. The fixture listens to the events for
 * added and removed players and writes them to one list, so a test can compare the whole sequence
 * at once. The player manager is shared by the process, which is why seats are cleared after a
 * test.
 */
#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/system/containers.h"
#include "game/character/character.h"
#include "game/core/events/player_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/players/spectator.h"
#include "game/input/x360_controller.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

class PlayerTest : public SceneTest, public Tracked, public IGameEventListener {
protected:
    PlayerTest() { GameEventManager::ChangeListener<LocalPlayerAddedEvent, LocalPlayerRemovedEvent>(this, true); }
    // The manager outlives the fixture, so players left seated would take the low seats from the
    // next test. The list of news still exists while this body runs, so the events it causes can
    // be recorded.
    ~PlayerTest() override { players.ClearAllPlayers(); }

    void handleEvent(const GameEvent& event) override {
        if (auto* added = event.As<LocalPlayerAddedEvent>()) news.push_back(added->NewPlayer->Number);
        if (auto* removed = event.As<LocalPlayerRemovedEvent>()) news.push_back(-removed->RemovedPlayer->Number);
    }

    static Controller* NewPad() { return Object::Create("Pad")->Add<X360Controller>(); }

    /// Switched off, so that it needs no level around it.
    static Character* NewCharacter() {
        Ref<Object> object = Object::Create("Animal");
        object->SetActive(false);
        return object->Add<Character>();
    }

    static bool Steers(const Controller* pad, Character* character) {
        // The pad keeps its receivers as references, so the plain pointer is wrapped to be
        // comparable.
        return Contains(pad->GetAllReceivers(), Ref<InputReceiver>(character));
    }

    PlayerManager& players = PlayerManager::GetInstance();
    std::vector<int> news;  ///< Seats taken, and negative for those freed.
};

TEST_F(PlayerTest, SeatsFillLowestFirstAndAreAnnounced) {
    for (int seat = 0; seat < 4; ++seat) players.AddPlayer(NewPad());
    // With four seats taken, a fifth pad gets null, and the list below shows that nothing is
    // announced for it.
    EXPECT_EQ(players.AddPlayer(NewPad()), nullptr);

    // Holding the reference keeps the removed player usable for the checks below, after its seat
    // has gone to another.
    Ref<Player> leaver = players.RemovePlayer(2);
    EXPECT_EQ(players.RemovePlayer(2), nullptr);
    EXPECT_EQ(players.NumPlayers(), 3);
    EXPECT_NE(players.AddPlayer(NewPad()), leaver.Get());
    EXPECT_TRUE(leaver->UseController());

    players.ClearAllPlayers();
    // Four arrivals, seat 2 freed and filled again, then the clearing from seat 1 up to 4.
    EXPECT_EQ(news, (std::vector{1, 2, 3, 4, -2, 2, -1, -2, -3, -4}));
}

TEST_F(PlayerTest, OnlyANumberThatIsNoSeatWarns) {
    ExpectedLog warning("is out of range");
    // Seat 3 is merely empty and stays silent, while 0 and 5 lie outside 1 to 4 and account for
    // the two warnings.
    for (int number : {0, 3, 5}) EXPECT_EQ(players.GetPlayer(number), nullptr);
    EXPECT_EQ(warning.Count(), 2);
}

TEST_F(PlayerTest, CharacterFollowsThePlayerFromPadToPadUntilReset) {
    Controller *oldPad = NewPad(), *newPad = NewPad();
    Character *replaced = NewCharacter(), *character = NewCharacter();
    Player& player = *players.AddPlayer(oldPad);
    player.SetPlayerCharacter(replaced);
    // Linking a second character must first release the one before it, or a single pad would steer
    // both.
    player.SetPlayerCharacter(character);
    EXPECT_FALSE(Steers(oldPad, replaced));
    EXPECT_FALSE(replaced->LocalPlayer);
    EXPECT_EQ(character->PlayerNumber, 1);
    EXPECT_EQ(character->LocalPlayer.Get(), &player);

    player.SetUseController(newPad);
    EXPECT_FALSE(Steers(oldPad, character));
    EXPECT_TRUE(Steers(newPad, character));

    player.Reset(true);
    EXPECT_FALSE(Steers(newPad, character));
    EXPECT_EQ(character->PlayerNumber, 0);
    EXPECT_FALSE(player.UseController());
}

TEST_F(PlayerTest, CharacterLinkedWithoutAControllerIsOnlyStored) {
    // This player is made directly and holds no seat. Its character is linked before there is a
    // pad, so the later pad steers it, but its number stays 0.
    Player player(3);
    Character* character = NewCharacter();
    player.SetPlayerCharacter(character);
    player.SetUseController(NewPad());
    EXPECT_TRUE(Steers(player.UseController(), character));
    EXPECT_EQ(character->PlayerNumber, 0);
}

TEST_F(PlayerTest, SpectatorStartsHiddenAndActsOutItsState) {
    Ref<Object> figure =
        Spawn(R"(<object name="Figure"><Spectator/><Sprite/><Animator graph="test/spectator"/></object>)");
    Ref<Spectator> spectator = figure->Find<Spectator>();
    EXPECT_FALSE(spectator->SpriteRender()->IsEnabled());

    spectator->Show();
    spectator->SetState(Spectator::SpectatorState::DEAD);
    // The state is read back from the animator, so frames have to run between setting and checking
    // it.
    RunFrames(2);
    EXPECT_TRUE(spectator->SpriteRender()->IsEnabled());
    EXPECT_EQ(figure->Find<Animator>()->StateName(), "Dead");
}

}  // namespace
}  // namespace brambleton
