/*
 * Moves small triggers, tagged as parts of a character, over placed pieces and reads what their
 * checker components noted. Each visit sets a position and then runs the scene, because contacts
 * are reported while it runs. Traps are felt once the PLAY phase has begun, so the tests that need
 * them start it first.
 */
#include "engine/physics/collider.h"
#include "game/pieces/attachment/floor_detector.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/collision/check_colliding_player.h"
#include "game/pieces/collision/collision_piece.h"
#include "piece_fixture.h"

namespace brambleton {
namespace {

class PieceCollisionTest : public PieceTest {
protected:
    /// A trigger, tagged as a character's body, with one more component.
    template <class Checker>
    static Checker& Feeler(std::string_view component) {
        // The component text is pasted in as an element, so it may carry attributes, as the last
        // test does. It must name the same type as Checker, or the lookup has nothing to return a
        // reference to.
        return *Spawn(fmt::format(R"(<object name="Feeler" layer="Player" tag="Player_Body">
            <BoxCollider trigger="true" size="0.5 0.5"/><CollisionTag/><{}/></object>)",
                                  component))
                    ->template Find<Checker>();
    }

    static void Visit(Component& feeler, Vec2 position) {
        feeler.GetObject().SetPosition(position);
        RunFrames();
    }
};

TEST_F(PieceCollisionTest, HazardsNameTheirCauseAndWhoPlacedThem) {
    Put("traps/spike_ball", {0, 0}, 3);
    Spawn(R"(<object template="pieces/level/death_pit" size="1 1" position="5 0"/>)");
    Spawn(
        R"(<object template="pieces/level/death_pit" size="1 1" position="10 0"><DrownComponent isLava="true"/></object>)");
    auto& body = Feeler<CheckCollidingPlayer>("CheckCollidingPlayer");
    Visit(body, {0, 0});
    EXPECT_FALSE(body.Hazard) << "before the run";

    StartPhase(GamePhase::PLAY);
    // A trap sets Colliding and a pit sets DeathPit, and both set Hazard. The pit is visited next
    // and must report player 0, so the 3 read here may not linger.
    EXPECT_TRUE(body.Hazard && body.Colliding && !body.DeathPit);
    EXPECT_EQ(body.HazardCause.name, "SpikeBall");
    EXPECT_EQ(body.HazardPlacedByPlayer, 3);

    Visit(body, {5, 0});
    EXPECT_TRUE(body.Hazard && !body.Colliding && body.DeathPit);
    EXPECT_EQ(body.HazardCause.name, "Falling");
    EXPECT_EQ(body.HazardPlacedByPlayer, 0);
    Visit(body, {10, 0});
    EXPECT_EQ(body.HazardCause.name, "Drowning_In_Lava");
    Visit(body, {20, 0});
    // Nothing stands at x = 20, so Hazard has dropped while HazardLastFrame still tells of the
    // lava. This has to be read straight after the visit.
    EXPECT_TRUE(!body.Hazard && body.HazardLastFrame);
}

TEST_F(PieceCollisionTest, HeadProbeTellsWallsFromHazards) {
    Put("platforms/crate", {0, 0});
    Put("traps/spike_ball", {5, 0});
    StartPhase(GamePhase::PLAY);
    auto& head = Feeler<CollisionPiece>("CollisionPiece");
    Visit(head, {0, 0});
    EXPECT_TRUE(head.Colliding && head.CollidingWall && !head.CollidingHazard);
    // Cleared by hand so that the wall flag set by the crate cannot be taken for one set by the
    // spike ball.
    head.Clear();
    Visit(head, {5, 0});
    EXPECT_TRUE(!head.CollidingWall && head.CollidingHazard);
}

TEST_F(PieceCollisionTest, FloorDetectorKeepsTheFirstSolid) {
    Put("platforms/plank", {5, 0});
    Put("platforms/plank", {9, 0});
    auto& detector = Feeler<FloorDetector>("FloorDetector");
    Visit(detector, {0, 0});
    EXPECT_FALSE(detector.FloorDetected());
    Visit(detector, {5, 0});
    Visit(detector, {9, 0});
    // The plank at 5 is kept even after the detector has left it and met the one at 9. The
    // assertion also guards the indexing below.
    ASSERT_EQ(detector.CollidedWith().size(), 1);
    EXPECT_EQ(detector.CollidedWith()[0]->GetObject().Position().x, 5);
}

TEST_F(PieceCollisionTest, SensorWorksThroughTheRunAndOnlyFeelsCharacters) {
    Ref<Object> trap =
        Spawn(R"(<object template="pieces/base"><Placeable/><object template="pieces/parts/sensor"/></object>)");
    Spawn(R"(<object template="pieces/level/ground"/>)");
    const CheckColliding& sensor = *trap->FindInChildren<CheckColliding>();
    trap->Find<Placeable>()->Place(1);
    StartPhase(GamePhase::PLAY);
    // Sent before the feeler arrives: the sensor must still notice it afterwards. Until then it
    // overlaps only the ground, which it has to ignore.
    GameEventManager::SendEvent(TurnOffCheckColliders{});
    RunFrames();
    EXPECT_FALSE(sensor.Colliding);
    Visit(Feeler<FloorDetector>("FloorDetector"), {0, 0});
    EXPECT_TRUE(sensor.Colliding);
}

TEST_F(PieceCollisionTest, AlwaysOnCollidersFollowThePhasesOnlyInFreePlay) {
    for (GameMode mode : {GameMode::PARTY, GameMode::FREEPLAY}) {
        GameSettings::GetInstance().SetGameMode(mode);
        auto& control = Feeler<ColliderModeControl>(R"(ColliderModeControl AlwaysOnInVersus="true")");
        control.SwitchToMode(ColliderModeEnum::NoColliders);
        // Asked for no colliders, the control keeps its collider on in PARTY and switches it off
        // in FREEPLAY.
        EXPECT_EQ(control.Find<Collider>()->IsEnabled(), mode == GameMode::PARTY);
    }
}

}  // namespace
}  // namespace brambleton
