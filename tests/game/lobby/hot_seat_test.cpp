/*
 * Checks how a couch hands out its seats and how it tells who on it shares a controller. Each test
 * starts from a freshly instantiated couch in an empty scene and makes players through NewPlayer,
 * which registers them with the player manager and gives them a character. The couch is then
 * driven through SitPlayer and UnsitPlayer, and its own answers are compared with the flags those
 * calls leave on the characters.
 */
#include "game/lobby/players/hot_seat.h"

#include "engine/assets/template.h"
#include "engine/scene/objects/object.h"
#include "game/character/character.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/state/game_state.h"
#include "game/input/controller.h"
#include "game/input/keyboard_input.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

/// A couch of three seats in an empty scene, and players on the keyboard who each have an animal.
class HotSeatTest : public Playtest {
protected:
    void SetUp() override {
        StartIn("Empty");
        Ref<Object> couch = Template<Object>("lobby/props/couch").Instantiate();
        seat = couch->Find<HotSeat>();
        RunFrames(1);
    }

    // The character is attached before the player is returned, because the tests read
    // PlayerCharacter() straight after seating. The manager's result is dereferenced unchecked, so
    // a player slot must still be free.
    Player& NewPlayer(Controller& controller) {
        Player& player = *PlayerManager::GetInstance().AddPlayer(&controller);
        player.SetPlayerCharacter(Template<Character>("character/character").Instantiate().Get());
        return player;
    }

    Controller& Keyboard() const { return *GameState::GetInstance().Keyboard; }

    Ref<HotSeat> seat;
};

TEST_F(HotSeatTest, SeatsEachAnimalOnceUntilTheCouchIsFull) {
    Player& first = NewPlayer(Keyboard());
    seat->SitPlayer(first);
    // Seating the same player again must not use up a second seat: the count stays 1, not 2.
    seat->SitPlayer(first);
    EXPECT_EQ(seat->GetSeatsTaken(), 1);
    EXPECT_TRUE(first.PlayerCharacter()->Sitting);
    EXPECT_TRUE(first.PlayerCharacter()->Ready);

    Player& second = NewPlayer(Keyboard());
    Player& third = NewPlayer(Keyboard());
    seat->SitPlayer(second);
    seat->SitPlayer(third);
    EXPECT_FALSE(seat->IsSeatAvailable());
    Player& fourth = NewPlayer(Keyboard());
    // All three seats are taken by now, so this call has to leave both the count and the fourth
    // character as they were.
    seat->SitPlayer(fourth);
    EXPECT_EQ(seat->GetSeatsTaken(), 3);
    EXPECT_FALSE(fourth.PlayerCharacter()->Sitting);
}

TEST_F(HotSeatTest, KnowsWhoSharesAControllerInSlotOrderAfterOneLeaves) {
    Player& first = NewPlayer(Keyboard());
    Player& second = NewPlayer(Keyboard());
    Player& third = NewPlayer(Keyboard());
    for (Player* player : {&first, &second, &third}) seat->SitPlayer(*player);
    // The middle player leaves, so the answers below show that the gap is closed without
    // reordering: first, then third, with third as the last.
    seat->UnsitPlayer(second);

    EXPECT_EQ(seat->PlayersWithController(Keyboard()), 2);
    EXPECT_EQ(seat->GetAllPlayersWithController(Keyboard()), (std::vector<Player*>{&first, &third}));
    EXPECT_EQ(seat->GetLastPlayerWithController(Keyboard()), &third);
    EXPECT_FALSE(seat->PlayerSitting(second));
    EXPECT_FALSE(second.PlayerCharacter()->Sitting);
    EXPECT_TRUE(seat->IsSeatAvailable());
}

TEST_F(HotSeatTest, AControllerTheCouchHasNotSeenHasNobody) {
    // Plugging in the pad has to come first, since the test takes the newest entry of Controllers
    // to be that pad's controller.
    VirtualPad& pad = PlugPad();
    (void)pad;
    Controller& padController = *GameState::GetInstance().Controllers.back();
    EXPECT_EQ(seat->PlayersWithController(padController), 0);
    EXPECT_TRUE(seat->GetAllPlayersWithController(padController).empty());
    EXPECT_EQ(seat->GetLastPlayerWithController(padController), nullptr);

    Player& player = NewPlayer(padController);
    seat->SitPlayer(player);
    EXPECT_EQ(seat->GetAllPlayersWithController(padController), (std::vector<Player*>{&player}));
}

}  // namespace
}  // namespace brambleton
