/*
 * Glues one trap after another onto a moving platform and compares the platform's speed and the
 * trap's offset before and after. Laid places a piece, SetGoing starts it and Speed reads the
 * platform's pace. The unladen speed must be read before the trap is attached, because the laden
 * speed is measured against it.
 */
#include <fmt/format.h>

#include "game/pieces/active_block.h"
#include "game/pieces/platforms/movers/moving_platform.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

/// A trap glued on top of a floating platform, as a player builds a moving danger.
class TrapOnAMover : public CharacterTest {
protected:
    void SetUp() override { StartCourse(); }

    static Ref<Placeable> Laid(const std::string& name, Vec2 position) {
        Ref<Placeable> piece = Template<Placeable>(name).Instantiate({.position = ToVec3(position, 0)});
        RunFrames(2);
        piece->Place(2, false, true);
        return piece;
    }

    static void SetGoing(Placeable& piece) {
        piece.Enable();
        // The cast gives null for a piece that is no ActiveBlock, and such a piece is only
        // enabled.
        if (auto* active = dynamic_cast<ActiveBlock*>(&piece)) active->SetActive(true);
    }

    static float Speed(MovingPlatform& platform) { return platform.GetPhysicsModifier().front()->Magnitude; }
};

TEST_F(TrapOnAMover, ATrapGluedToAMoverRidesAlongAndSlowsIt) {
    for (const std::string trap : {"linear_saw", "punching_block", "blackhole", "pressure_spikes"}) {
        SCOPED_TRACE(trap);
        const Ref<MovingPlatform> platform = Laid("pieces/platforms/floating_platform", {0, 10}).As<MovingPlatform>();
        platform->Mass = 1;
        SetGoing(*platform);
        RunSeconds(0.5);
        const float unladen = Speed(*platform);
        ASSERT_GT(unladen, 0);

        const Ref<Placeable> load = Laid("pieces/traps/" + trap, {0, 11});
        platform->AttachPiece(*load);
        SetGoing(*load);
        // Taken after the gluing, so a shift made by AttachPiece itself does not count. A trap
        // left behind would change this gap by the platform's whole travel, over 0.1, and break
        // the 0.01 limit.
        const Vec2 gap = load->GetObject().Position2D() - platform->GetObject().Position2D();
        const Vec2 from = platform->GetObject().Position2D();
        RunSeconds(0.5);

        EXPECT_GT(glm::distance(platform->GetObject().Position2D(), from), 0.1f) << "the platform goes on";
        EXPECT_LT(glm::distance(load->GetObject().Position2D() - platform->GetObject().Position2D(), gap), 0.01f)
            << "the trap keeps its place on it";
        EXPECT_GT(platform->calculateMassRatio(), 1);
        // A mass ratio of 2, for example, must halve the unladen speed.
        EXPECT_NEAR(Speed(*platform), unladen / platform->calculateMassRatio(), 0.01f) << "its load slows it";
        // The next round lays its pieces at the same two spots, so both must be gone first.
        load->GetObject().DestroyNow();
        platform->GetObject().DestroyNow();
        RunFrames();
    }
}

}  // namespace
}  // namespace brambleton
