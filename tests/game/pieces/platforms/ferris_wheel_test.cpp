/*
 * Places a real ferris wheel on a test course and steps it frame by frame. The spinner's angle
 * turns, the target points move with it, and the cars' bodies are expected to follow those targets
 * while staying upright. The tests check that chain from the angle down to the rider, then the
 * motion each car reports to its riders, and last the change of direction by flipping.
 */
#include "game/pieces/platforms/movers/ferris_wheel.h"

#include "engine/physics/body.h"
#include "game/pieces/platforms/movers/ferris_wheel_car.h"
#include "support/character_test.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

class FerrisWheelTest : public CharacterTest {
protected:
    void SetUp() override { StartCourse(); }

    // Takes the wheel through pick-up, placement and activation by hand, since no round controller
    // does it here. Frames run in between so that each stage can take effect.
    static Ref<FerrisWheel> PutWheel(Vec2 position) {
        Ref<FerrisWheel> wheel = Template<Placeable>("pieces/platforms/ferris_wheel")
                                     .Instantiate({.position = ToVec3(position, 0)})
                                     .As<FerrisWheel>();
        wheel->PickUp();
        wheel->EnablePlacement(true);
        RunFrames(2);
        wheel->Place(2);
        RunFrames(2);
        wheel->Enable();
        wheel->SetActive(true);
        return wheel;
    }
};

TEST_F(FerrisWheelTest, TurnsWithoutStoppingWhileItsCarsStayUprightAndCarryTheirRiders) {
    const Ref<FerrisWheel> wheel = PutWheel({8, 2.5f});
    ASSERT_EQ(wheel->Parts.size(), 4u);
    const Object& top = wheel->PivotsRb[1]->GetObject();
    // The soles go 0.45 below the pivot of the second car, which is where its floor carries a
    // rider.
    PutSolesAt(Hero(), top.Position2D() + Vec2(0, -0.45f));
    RunSeconds(0.2);
    ASSERT_TRUE(Hero().IsStandingOn(&top));

    RunSeconds(2);
    // The wheel has turned for 0.2 + 2 seconds by now. Clockwise lowers the angle from 0, which
    // reads back as 360 minus the turn: at 20 degrees a second it would be 360 - 44 = 316.
    EXPECT_NEAR(wheel->SpinnerNew->LocalAngle(), 360 - wheel->RotateSpeed * 2.2f, 1) << "clockwise";
    for (size_t i = 0; i < wheel->PivotsRb.size(); ++i) {
        EXPECT_LT(glm::distance(wheel->PivotsRb[i]->Position(), wheel->PositionTargets[i]->Position2D()), 0.01f);
        EXPECT_NEAR(wheel->PivotsRb[i]->GetObject().Angle(), 0, 0.01f);
    }
    EXPECT_TRUE(Hero().IsStandingOn(&top)) << "carried round";
    EXPECT_NEAR(Soles(Hero()).x, top.Position().x, 0.3f);

    wheel->Reset();
    EXPECT_EQ(wheel->SpinnerNew->LocalAngle(), 0);
    // The hub is at (8, 2.5), so the top car hangs 2 units above it again.
    EXPECT_LT(glm::distance(top.Position2D(), Vec2(8, 4.5f)), 0.01f);
}

// A rider asks after the step hooks, before the wheel turns again: the car tells it the wheel's last turn.
TEST_F(FerrisWheelTest, EachCarTellsItsRidersHowFarTheWheelMovedItInTheLastStep) {
    const Ref<FerrisWheel> wheel = PutWheel({8, 10});
    RunSeconds(0.5);
    std::vector<Ref<FerrisWheelCar>> cars;
    for (const Ref<Body>& pivot : wheel->PivotsRb) cars.push_back(pivot->Find<FerrisWheelCar>());
    ASSERT_EQ(cars.size(), 4u);
    std::vector<std::vector<Vec2>> positions(cars.size());
    const auto measured = [](FerrisWheelCar& car) {
        const PhysicsModifier& motion = *car.GetPhysicsModifiers().front();
        // Direction times magnitude gives the velocity in units per second, comparable with a
        // distance divided by the step length.
        return motion.Direction * motion.Magnitude;
    };
    for (int step = 0; step < 8; ++step) {
        RunFrames(1);
        for (size_t i = 0; i < cars.size(); ++i) {
            positions[i].push_back(cars[i]->GetObject().Position2D());
            // The comparison needs the sample from two steps earlier, so steps 0 and 1 only
            // collect; step 2 is the first to compare, with positions 2 and 0.
            if (step < 2) continue;
            // Between frames the car has turned once more since the last step's hooks.
            const Vec2 expected = (positions[i][step] - positions[i][step - 2]) / Time::StepLength;
            EXPECT_LT(glm::distance(measured(*cars[i]), expected), 1e-3f) << "car " << i << ", step " << step;
            // Guards against an empty success, where a wheel at rest would match a reported motion
            // of zero.
            EXPECT_GT(glm::length(expected), 0.1f);
        }
    }
}

TEST_F(FerrisWheelTest, FlippingTurnsItTheOtherWay) {
    const Ref<FerrisWheel> wheel = PutWheel({8, 10});
    wheel->GetObject().SetLocalScale({-1, 1, 1});
    // Flipping turns the mirrored scale into a direction: x goes back from -1 to 1 and Clockwise
    // becomes false.
    wheel->Flip(false);
    EXPECT_FALSE(wheel->Clockwise);
    EXPECT_EQ(wheel->GetObject().LocalScale(), Vec3(1));
    // Declared ahead of the call that logs the message. The refused value must leave the direction
    // as it was.
    ExpectedLog refused("Ferris Wheel cannot have rotation direction: None");
    wheel->SetRotationDirection(Placeable::RotationDirections::None);
    EXPECT_FALSE(wheel->Clockwise);
    RunSeconds(1);
    EXPECT_GT(wheel->SpinnerNew->LocalAngle(), 20);
}

}  // namespace
}  // namespace brambleton
