/*
 * Drives one controller directly to check its player mask, its delivery to receivers, its
 * next-frame queue, its idle flag and its disconnection. Events go in through Press or the queue
 * and come out in recorders, either added as receivers or the fixture's global one. Taking from a
 * recorder empties it, so each expectation sees only what came after the one before.
 */
#include "game/core/players/player.h"
#include "game/input/input_fixture.h"
#include "game/input/x360_controller.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

class ControllerTest : public InputFixture {
protected:
    void Press(InputKey key) { controller.Notify({controller.GetControlMask(), key, true, true}); }

    Controller& controller = *Object::Create("Pad")->Add<X360Controller>();
    EventRecorder first, second, third;
};

TEST_F(ControllerTest, SharedControllerCyclesDownThroughItsPlayers) {
    for (int player : {0, 1, 2, 4, 5}) controller.AddPlayer(player);
    // Player n has bit n - 1: players 1, 2 and 4 give 1 + 2 + 8, while 0 and 5 leave no bit.
    EXPECT_EQ(controller.GetControlMask(), 0b1011);
    EXPECT_EQ(controller.GetLastPlayerNumber(), 4);
    for (auto [last, next] : {std::pair{4, 2}, {2, 1}, {1, 0}, {3, 0}}) {
        EXPECT_EQ(controller.GetLastPlayerNumberAfter(last), next);
    }

    controller.AssociateCharacter(Animals::FOX, 3);
    controller.AssociateCharacter(Animals::HORSE, 2);
    controller.AssociateCharacter(Animals::SHEEP, 4);
    controller.RemovePlayer(2);
    // The fox was meant for player 3, who is not on this controller, and the horse left with
    // player 2, so the sheep of player 4 comes first.
    EXPECT_EQ(controller.GetFirstAssociatedCharacter(), Animals::SHEEP);
    EXPECT_EQ(InputEvent(5, InputKey::Back, false, false).ToString(), "(Player 5) Back: 0 (False) ");
}

TEST_F(ControllerTest, DeliveryStopsAtTheReceiverThatConsumes) {
    // The first recorder is added twice, yet it must get the event once.
    for (EventRecorder* receiver : {&first, &first, &second, &third}) controller.AddReceiver(receiver);
    second.reaction = &InputEvent::Consume;
    Press(InputKey::Jump);
    EXPECT_EQ(first.Last(InputKey::Jump).Sender, &controller);
    EXPECT_EQ(first.Take(), "+Jump");
    EXPECT_EQ(second.Take(), "+Jump");
    EXPECT_EQ(third.Take(), "");
}

TEST_F(ControllerTest, ReceiversMayComeGoDieAndFailDuringADelivery) {
    auto doomed = std::make_unique<EventRecorder>();
    doomed->reaction = [](InputEvent&) { ADD_FAILURE() << "delivered to the destroyed"; };
    for (EventRecorder* receiver : {&first, doomed.get(), &second}) controller.AddReceiver(receiver);
    // Jump reaches first, which leaves, adds third, destroys doomed and sends Zoom from inside the
    // delivery. Zoom goes to second and third. The outer delivery then outlives the throw and
    // brings Jump to second, but not to third, which joined after it began. Leaving before Press
    // also keeps Zoom from calling this reaction again.
    first.reaction = [&](InputEvent&) {
        controller.RemoveReceiver(&first);
        controller.AddReceiver(&third);
        doomed.reset();
        Press(InputKey::Zoom);
        throw std::runtime_error("clumsy");
    };
    ExpectedLog failure("clumsy");
    Press(InputKey::Jump);
    EXPECT_EQ(second.Take(), "+Zoom +Jump");
    EXPECT_EQ(third.Take(), "+Zoom");
    EXPECT_EQ(controller.GetAllReceivers().size(), 2u);
}

TEST_F(ControllerTest, EventQueuedDuringTheFlushWaitsAnotherFrame) {
    controller.AddReceiver(&first);
    first.reaction = [&](InputEvent& event) {
        if (event.Key == InputKey::Jump) controller.NotifyNextFrame({0, InputKey::Zoom, true, true});
    };
    controller.NotifyNextFrame({0, InputKey::Jump, true, true});
    EXPECT_EQ(NextFrame(), "+Jump");
    EXPECT_EQ(NextFrame(), "+Zoom");
    EXPECT_EQ(NextFrame(), "");
}

TEST_F(ControllerTest, OnlyAPlayerWithANetworkNumberGoesIdle) {
    controller.AddPlayer(1);
    RunSeconds(11);
    EXPECT_FALSE(controller.IsAFK);

    controller.PossibleNetWorkNumber = 2;
    // The eleven seconds before the number was set do not count: the flag is still down after 9.9
    // more and up by 10.1.
    RunSeconds(9.9);
    EXPECT_FALSE(controller.IsAFK);
    RunSeconds(0.2);
    EXPECT_TRUE(controller.IsAFK);
    Press(InputKey::Jump);
    RunFrames();
    EXPECT_FALSE(controller.IsAFK);
}

TEST_F(ControllerTest, DisconnectingKeepsOnlyTheGlobalReceivers) {
    Player player(3);
    player.SetUseController(&controller);
    controller.AddReceiver(&first);
    RunFrames();
    EXPECT_TRUE(controller.Connected() && controller.ControlsPlayer(3));

    controller.Disconnect(&player);
    EXPECT_FALSE(player.UseController() || controller.Connected() || controller.ControlsPlayer(3));
    Press(InputKey::Jump);
    EXPECT_EQ(first.Take(), "");
    EXPECT_EQ(heard.Take(), "+Jump");
}

}  // namespace
}  // namespace brambleton
