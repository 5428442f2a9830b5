/*
 * Checks how effects lent by pieces add up and what they do to a character. The first group
 * applies modifiers straight to a PieceEffects and reads the sums. The second lends them to the
 * live character step by step, or puts it on moving platforms, and watches its velocity and
 * position.
 */
#include <fmt/format.h>

#include "engine/physics/body.h"
#include "game/pieces/placeable.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

using Kind = PhysicsModifier::ModType;

class EffectSums : public SceneTest {
protected:
    /// From a source of its own at `x`, on a character at the origin.
    void Apply(Kind kind, float magnitude, Vec2 direction = {}, float x = 0) {
        // Each call makes a new source, so two effects of the same kind count as coming from two
        // pieces.
        Ref<Object> source = Object::Create("Source");
        source->SetPosition(Vec2(x, 0));
        effects.Apply({kind, magnitude, direction, source}, {});
    }

    PieceEffects effects;
};

TEST_F(EffectSums, OfTwoBeltsTheFirstCountsUnlessANearerOneOpposesIt) {
    Apply(Kind::Treadmill, 3, {1, 0}, -0.6f);
    Apply(Kind::Treadmill, 5, {1, 0}, 0);
    // Opposes the first belt but is farther from the character, 0.9 against 0.6, so it changes
    // nothing. The one at 0.4 below is nearer and takes over with -4.
    Apply(Kind::Treadmill, 7, {-1, 0}, 0.9f);
    EXPECT_EQ(effects.baseMotion.x, 3);
    Apply(Kind::Treadmill, 4, {-1, 0}, 0.4f);
    EXPECT_EQ(effects.baseMotion.x, -4);
    EXPECT_EQ(effects.All().size(), 1);
}

TEST_F(EffectSums, FrictionIsRefusedOnlyWhenGroundAndWallBothHaveTheirs) {
    Apply(Kind::GroundFriction, 0.25f);
    Apply(Kind::Friction, 0.5f);
    Apply(Kind::WallFriction, 9);
    // The general friction is added to the ground's 0.25, giving 0.75, and also fills the empty
    // wall value with 0.5. That leaves no room for the wall friction of 9.
    EXPECT_EQ(Vec2(effects.groundFrictionModifier, effects.wallFrictionModifier), Vec2(0.75f, 0.5f));

    effects.RemoveAll();
    Apply(Kind::GroundFriction, 0.25f);
    Apply(Kind::WallFriction, 0.25f);
    Apply(Kind::Friction, 9);
    EXPECT_EQ(Vec2(effects.groundFrictionModifier, effects.wallFrictionModifier), Vec2(0.25f));
}

TEST_F(EffectSums, ATurnCarriesAlongTheTangentAndRemovingKeepsAWallJumpsInertia) {
    effects.airInertiaModifierL = -0.5f;
    Apply(Kind::AirInertiaLeft, 2);
    Apply(Kind::Rotation, 90, {0, -2});
    // Ninety degrees a second are Pi / 2 radians, which at a distance of 2 make a speed of Pi
    // along the tangent.
    EXPECT_NEAR(glm::distance(effects.baseMotion, Vec2(-Pi, 0)), 0, 0.001f);
    effects.RemoveAll();
    EXPECT_EQ(effects.baseMotion, Vec2());
    // The value was set directly, not by an effect, so clearing the effects has to leave it alone.
    EXPECT_EQ(effects.airInertiaModifierL, -0.5f);
}

/// A piece that tells its riders how its body moves.
class DriftingPiece : public Placeable {
    PhysicsModifiers GetPhysicsModifiers() override {
        const Vec2 velocity = Find<Body>()->Velocity();
        // Speed and direction are stored apart, as a modifier wants them. The result is kept in a
        // member because the returned list holds a pointer to it, which must still be valid after
        // the call.
        motion = {Kind::BaseMotion, glm::length(velocity), Normalized(velocity), &GetObject()};
        return {&motion};
    }

    PhysicsModifier motion;
};
// Registering the type lets the platform text below name it as a tag.
REGISTER_COMPONENT(DriftingPiece);

class UnderEffects : public CharacterTest {
protected:
    void SetUp() override { StartCourse(); }

    /// Lends the effect in every step, as a piece that it touches would.
    void Feel(Kind kind, float magnitude, Vec2 direction, int frames) {
        // One source serves all the frames, so the effect is renewed rather than stacked, and it
        // must be lent again before each step.
        Ref<Object> source = Object::Create("Source");
        for (int frame = 0; frame < frames; ++frame) {
            Hero().ApplyPhysicsModifier({kind, magnitude, direction, source});
            RunFrames();
        }
    }
};

TEST_F(UnderEffects, HoneySlowsABeltCarriesAndWindMovesOnlyWhatIsAirborne) {
    Pad().Tilt({1, 0});
    Feel(Kind::Friction, 0.5f, {}, 30);
    EXPECT_FLOAT_EQ(Hero().Velocity().x, 4);
    Pad().Tilt({});
    Feel(Kind::Treadmill, 3, {-1, 0}, 30);
    EXPECT_FLOAT_EQ(Hero().Velocity().x, -3);

    // A moment without any effect lets the belt's motion die away, so that the wind starts from
    // standstill.
    RunSeconds(0.2);
    Feel(Kind::Wind, 0.2f, {1, 0}, 10);
    EXPECT_EQ(Hero().Velocity().x, 0);
    Pad().Hold(JumpButton);
    Feel(Kind::Wind, 0.2f, {1, 0}, 10);
    EXPECT_GT(Hero().Velocity().x, 1);
}

TEST_F(UnderEffects, AnImpulseSuspendsGravityAndRefusesAnotherWhileItCoolsDown) {
    EXPECT_TRUE(Hero().AddImpulse({0, 25}, 0.1f, true));
    EXPECT_FALSE(Hero().AddImpulse({0, 25}, 0.1f, true));
    RunFrames(5);
    // Five frames are still within the impulse's 0.1 seconds, which are six, so gravity has taken
    // nothing off yet. Five more are past its end.
    EXPECT_FLOAT_EQ(Hero().Velocity().y, 25);
    RunFrames(5);
    EXPECT_LT(Hero().Velocity().y, 24);
    EXPECT_FALSE(Hero().AffectedByImpulse());
}

TEST_F(UnderEffects, ItRidesPiecesAndSceneryInEveryDirection) {
    for (const char* mover : {"InheritMotion", "DriftingPiece"}) {
        for (const Vec2& velocity : {Vec2(8, 0), Vec2(0, 3), Vec2(0, 10), Vec2(0, -3), Vec2(0, -10), Vec2(-2, -2)}) {
            SCOPED_TRACE(fmt::format("{} at {} {}", mover, velocity.x, velocity.y));
            Ref<Object> lift = Spawn(fmt::format(R"(
                <object name="Lift" template="pieces/level/ground" size="3 1" position="0 30">
                  <Body kind="Kinematic"/><{}/>
                </object>)",
                                                 mover));
            PutSolesAt(Hero(), {0, 30.5f});
            RunSeconds(0.3);
            for (int frame = 1; frame <= 30; ++frame) {
                // Brings the platform up to speed in thirty equal steps: for 10 units a second,
                // each adds a third of a unit.
                lift->Find<Body>()->SetVelocity(velocity * (frame / 30.0f));
                RunFrames();
            }
            RunSeconds(0.1);

            // Taken after the speeding up, so a little slip until then is allowed, but from here
            // on the rider must keep its place. The 0.5 is half the platform's height.
            const float seat = Soles(Hero()).x - lift->Position().x;
            for (int frame = 0; frame < 60; ++frame) {
                RunFrames();
                ASSERT_TRUE(Hero().IsStandingOn(lift));
                ASSERT_LT(glm::distance(Soles(Hero()), lift->Position2D() + Vec2(seat, 0.5f)), 0.02f);
            }
            // Removed at once, because the next round puts its platform in the same place.
            lift->DestroyNow();
        }
    }
}

}  // namespace
}  // namespace brambleton
