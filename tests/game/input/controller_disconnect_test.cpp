/*
 * Takes pads away from seated pick cursors, once by unplugging and replugging them and once by
 * passing a lost player to another controller. Both tests steer with virtual pads and judge by
 * where the cursor objects end up; the second also reads the prompts and what the heir has
 * inherited.
 */
#include "game/input/controller_disconnect.h"

#include "engine/ui/ui_image.h"
#include "game/cursors/cursor_fixture.h"
#include "game/input/event_recorder.h"

namespace brambleton {
namespace {

class ControllerDisconnectTest : public CursorFixture {
protected:
    bool IsPrompting(int player) const {
        return prompts->GetObject().FindChild(std::to_string(player))->Find<UiImage>()->IsEnabled();
    }

    Ref<ControllerDisconnect> prompts = Template<ControllerDisconnect>("input/reconnect_prompts").Instantiate();
};

TEST_F(ControllerDisconnectTest, PadPluggedInAgainKeepsItsPlayer) {
    Ref<PickCursor> first = SeatPickCursor(NewPad());
    // The fixture's pad pointer moves on to the second pad with the next NewPad, so the first is
    // kept here.
    VirtualPad& firstPad = *pad;
    Ref<PickCursor> second = SeatPickCursor(NewPad());

    firstPad.Tilt({1, 0});
    RunFrames(10);
    firstPad.Unplug();
    pad->Unplug();
    RunFrames(3);
    const Vec2 stoppedAt = first->GetObject().Position2D();
    RunFrames(10);
    EXPECT_EQ(first->GetObject().Position2D(), stoppedAt);

    // The pads return in the opposite order, so matching them by order of return would steer the
    // wrong cursor.
    pad->Plug();
    firstPad.Plug();
    RunFrames(2);
    firstPad.Tilt({0, 1});
    RunFrames(20);
    EXPECT_GT(first->GetObject().Position().y, 1);
    EXPECT_EQ(second->GetObject().Position2D(), Vec2(0));
}

TEST_F(ControllerDisconnectTest, HeirTakesOverWhatTheLostControllerCarried) {
    SeatPickCursor(Keys());
    Controller& lost = NewPad();
    Ref<PickCursor> cursor = SeatPickCursor(lost);
    EventRecorder bystander;
    lost.AddReceiver(&bystander);
    lost.AssociateCharacter(Animals::HORSE, 2);

    lost.Disconnect(PlayerManager::GetInstance().GetPlayer(2));
    RunSeconds(1.5);
    EXPECT_TRUE(IsPrompting(2));
    EXPECT_FALSE(IsPrompting(1));
    Screenshot("reconnect_prompt");

    Controller& heir = NewPad();
    prompts->assignControllerToFirstDisconnectedPlayer(heir);
    EXPECT_FALSE(IsPrompting(2));
    // The list counts from zero, so player 2 is at index 1.
    EXPECT_EQ(heir.GetAssociatedCharacters()[1], Animals::HORSE);

    // Earlier events are thrown away, so what the bystander holds at the end came after the
    // handover.
    bystander.Take();
    pad->Tilt({1, 0});
    RunFrames(20);
    EXPECT_GT(cursor->GetObject().Position().x, 1);
    EXPECT_NE(bystander.Take(), "");
}

}  // namespace
}  // namespace brambleton
